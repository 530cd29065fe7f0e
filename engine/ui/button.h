// Button: a Selectable that calls its onClick listeners when tapped.
//
// A tap is a touch that begins on the button and ends inside its rectangle
// while it is interactable; eng::UiSystem::press(scene, name) does the same
// for scripts. activate() calls the listeners directly. The button draws
// nothing itself: give its object an Image (the target graphic, tinted while
// pressed) and, if it needs a caption, a child with a Text. Listeners run in
// phase 1 of the frame, before any update.
//
//     auto& retry = obj.addComponent<eng::Button>();
//     retry.onClick.addListener([this] { restart(); });
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void activate() override { onClick.invoke(); }
};

}  // namespace eng
