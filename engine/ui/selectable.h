// Selectable: the base of the widgets a touch can press (Button, Toggle).
//
// A touch that begins on a selectable's graphics (the topmost raycast target
// under the finger, or one of its children) presses it; releasing the finger
// inside its rectangle activates it (see eng::UiSystem). It reacts only while
// interactable: its own flag, the component live, and every canvas group
// above allowing interaction. targetGraphic (the Graphic on the same object
// while unset) shows the state: normal, pressed while a finger holds it, or
// disabled.
//
//     auto& b = obj.addComponent<eng::Button>();
//     b.interactable = false;       // greyed, ignores touches and presses
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace eng {

class UiSystem;

struct ColorBlock {
  vec4 normal{1.0f};
  vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
  vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // Whether touches and presses reach it now.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }

  // What a completed tap does (a click, a flip). Callable from code: it does
  // not check isInteractable().
  virtual void activate() = 0;

  Graphic* target() const;

  // Tints the target graphic for the current state; `groupsAllow` is the
  // interactable state of the canvas groups above, as the caller knows it.
  void refreshTint(bool groupsAllow) const;

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace eng
