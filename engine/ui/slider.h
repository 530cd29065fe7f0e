// Slider: shows a value between a minimum and a maximum as a filled bar.
//
// The fill rectangle (a child RectTransform, usually with an Image) is
// anchored from the left edge of its parent to the value's fraction of it,
// and the optional handle sits at that fraction; both follow every change.
// The value is clamped to the range; a value that is not a number becomes
// the minimum, and an empty range (min == max) shows an empty bar. The
// slider is a display: touches do not drag it (the game's only slider is a
// progress bar, and a bar that grabbed touches would steal the steering
// finger).
//
//     auto& bar = obj.addComponent<eng::Slider>();
//     bar.setFillRect(&fill.addComponent<eng::RectTransform>());
//     bar.setValue(progress);   // 0..1 by default
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Slider : public Component {
 public:
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float value, bool notify = true);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Sets the range and re-clamps the value (with notification if it moved).
  void setRange(float minValue, float maxValue);
  // The value's place in the range, 0..1.
  float normalizedValue() const;

  RectTransform* fillRect() const { return fill_.get(); }
  void setFillRect(RectTransform* fill);
  RectTransform* handleRect() const { return handle_.get(); }
  void setHandleRect(RectTransform* handle);

 private:
  float clamped(float value) const;
  void place() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace eng
