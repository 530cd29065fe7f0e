/*
 * Turns the screen's insets into the size and offset of a stretched rectangle, scaled by the
 * nearest canvas above.
 */
#include "game/content/hud/safe_area.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void SafeArea::apply() {
  auto* rect = getComponent<eng::RectTransform>();
  const eng::Canvas* canvas = nullptr;
  for (eng::Object* o = object().parentObject(); o && !canvas; o = o->parentObject()) canvas = o->getComponent<eng::Canvas>();
  if (!rect || !canvas) return;
  const eng::Screen& screen = scene().screen();
  const float scale = canvas->scaleFactor(screen);
  if (!(scale > 0.0f)) return;
  const eng::SafeInsets& in = screen.safeInsets;
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  // With insets of 100 at the top and 40 at the bottom and a scale of 2, the height shrinks by 70
  // and the centre moves down 15.
  rect->sizeDelta = eng::vec2(-(in.left + in.right), -(in.top + in.bottom)) / scale;
  rect->anchoredPosition = eng::vec2(0.5f * (in.left - in.right), 0.5f * (in.bottom - in.top)) / scale;
}
