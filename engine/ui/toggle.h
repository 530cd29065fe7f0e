// Toggle: a Selectable with an on/off state that a tap flips.
//
// setIsOn changes the state and, unless notify is false, calls the
// onValueChanged listeners with the new value; setting the value it already
// has does nothing at all. The graphic (a check mark, a knob) is enabled
// only while the toggle is on. A tap or eng::UiSystem::press flips it and notifies.
//
//     auto& t = row.addComponent<eng::Toggle>();
//     t.setGraphic(&check.addComponent<eng::Image>());
//     t.setIsOn(stored == 1, /*notify=*/false);   // show the stored value
//     t.onValueChanged.addListener([](bool on) { ... });
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;

  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* graphic);

  bool isOn() const { return isOn_; }
  void setIsOn(bool on, bool notify = true);

  void activate() override { setIsOn(!isOn_); }

 private:
  void showGraphic() const;

  Ref<Graphic> graphic_;
  bool isOn_ = true;
};

}  // namespace eng
