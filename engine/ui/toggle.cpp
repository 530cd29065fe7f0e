/*
 * Stores an on/off state and mirrors it into the graphic's enabled flag before listeners run, so
 * they see both updated.
 */
#include "engine/ui/toggle.h"

namespace eng {

void Toggle::setIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  showGraphic();
  if (notify) onValueChanged.invoke(on);
}

void Toggle::setGraphic(Graphic* graphic) {
  graphic_ = graphic;
  showGraphic();
}

void Toggle::showGraphic() const {
  if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

}  // namespace eng
