/*
 * Both components recompute every frame instead of watching for changes, so a turned screen needs
 * no signal: the canvas picks its area in update, and panels fit themselves to it in lateUpdate.
 */
#include "game/content/hud/canvas_orientation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace {

constexpr eng::vec2 kPortrait{1080.0f, 1920.0f};

const eng::Canvas* canvasAbove(const eng::Object& o) {
  for (const eng::Object* p = &o; p; p = p->parentObject()) {
    if (const auto* c = p->getComponent<eng::Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace

void CanvasOrientation::apply() {
  auto* canvas = getComponent<eng::Canvas>();
  if (!canvas) return;
  const eng::Screen& s = scene().screen();
  // A square screen counts as portrait.
  const bool landscape = s.width > s.height;
  canvas->referenceResolution = landscape ? eng::vec2(kPortrait.y, kPortrait.x) : kPortrait;
}

void FitToCanvas::apply() {
  const eng::Canvas* canvas = canvasAbove(object());
  if (!canvas || !(height > 0.0f)) return;
  const float room = canvas->size(scene().screen()).y - 2.0f * margin;
  // On a canvas 1080 high with margin 40, room is 1000, so a height of 1400 gives about 0.71, and
  // keepFull children get 1.4 to cancel it. The floor of 0.1 keeps that inverse finite.
  const float scale = std::clamp(room / height, 0.1f, 1.0f);
  transform().setLocalScale({scale, scale, 1.0f});
  for (const auto& ref : keepFull) {
    if (eng::Object* full = ref.get()) full->transform().setLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
  }
}
