/*
 * Turns the screen's pixel size into one factor, pixels per canvas unit, and derives the canvas
 * size and the root layout node from it. Because size() divides by the factor and rootNode()
 * multiplies by it again, the root rectangle covers the whole screen. While enabled, a canvas
 * stays registered with the scene's UiSystem, if there is one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Canvas::scaleFactor(const Screen& screen) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float w = static_cast<float>(std::max(screen.width, 1));
  const float h = static_cast<float>(std::max(screen.height, 1));
  if (expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
  const float match = clamp01(matchWidthOrHeight);
  // Ratios of 2 and 0.5 have logs 1 and -1, so a match of 0.5 gives 2^0 = 1; a plain average would
  // give 1.25.
  const float logScale = lerp(std::log2(w / referenceResolution.x), std::log2(h / referenceResolution.y), match);
  return std::exp2(logScale);
}

vec2 Canvas::size(const Screen& screen) const {
  const vec2 pixels{static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
  return pixels / scaleFactor(screen);
}

UiNode Canvas::rootNode(const Screen& screen) const {
  const RectTransform* rt = getComponent<RectTransform>();
  const vec2 pivot = rt ? rt->pivot : vec2(0.5f);
  const float factor = scaleFactor(screen);
  const vec2 extent = size(screen);
  UiNode node;
  node.space.origin = pivot * extent * factor;
  node.space.scale = vec2(factor);
  node.rect = {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
  return node;
}

bool Canvas::isRoot() const {
  const Object* parent = object().parentObject();
  return !parent || !parent->getComponentInParent<Canvas>();
}

void Canvas::onEnable() {
  if (auto* ui = scene().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = scene().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace eng
