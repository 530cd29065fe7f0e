// Graphic: the base of everything a canvas draws (Image, Text).
//
// A graphic draws its object's RectTransform rectangle (or the parent's,
// without one) in its colour, multiplied by the alpha of the canvas groups
// above it and, for a button's or toggle's target graphic, by the
// selectable's state tint. raycastTarget graphics are what touches hit: the
// topmost one under a finger decides which button (if any) gets the touch.
// A graphic draws only while it is live (enabled, object active); it is
// drawn by eng::UiSystem::buildDrawList, never by itself.
//
//     auto& img = obj.addComponent<eng::Image>();
//     img.setColor({1, 0.4f, 0.6f, 1});
//     img.raycastTarget = false;   // decoration: touches pass through
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class UiPainter;

class Graphic : public Component {
 public:
  bool raycastTarget = true;

  vec4 color() const { return color_; }
  void setColor(vec4 color) { color_ = color; }

  // Multiplies the colour while drawing; set by the owning Selectable.
  vec4 stateTint() const { return stateTint_; }
  void setStateTint(vec4 tint) { stateTint_ = tint; }

  // Appends this graphic's quads; the painter carries the element's layout
  // and the group alpha.
  virtual void populate(UiPainter& painter) const = 0;

 private:
  vec4 color_{1.0f};
  vec4 stateTint_{1.0f};
};

}  // namespace eng
