/*
 * Keeps a value inside a range and shows it by moving anchors: a changed value, range or rectangle
 * ends in place(), which writes the normalized value to the fill and handle.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::clamped(float value) const {
  // The range may be reversed (min 10, max 0), but std::clamp needs lo <= hi.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (std::isnan(value)) return min_;
  return std::clamp(value, lo, hi);
}

void Slider::setValue(float value, bool notify) {
  const float v = clamped(value);
  if (v == value_) return;
  value_ = v;
  place();
  if (notify) onValueChanged.invoke(v);
}

void Slider::setRange(float minValue, float maxValue) {
  min_ = std::isfinite(minValue) ? minValue : 0.0f;
  max_ = std::isfinite(maxValue) ? maxValue : min_;
  const float v = value_;
  value_ = clamped(value_);
  place();
  if (v != value_) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  // The signs cancel in a reversed range: min 10, max 0 and value 4 give -6 / -10 = 0.6.
  return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setFillRect(RectTransform* fill) {
  fill_ = fill;
  place();
}

void Slider::setHandleRect(RectTransform* handle) {
  handle_ = handle;
  place();
}

void Slider::place() const {
  const float n = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = n;
  }
  if (RectTransform* handle = handle_.get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

}  // namespace eng
