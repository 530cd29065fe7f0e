#include "game/content/hud/hand_graphic.h"

#include <algorithm>

#include "engine/ui/ui_painter.h"

namespace hud {

namespace {

// The hand's parts in units of half its square, from its centre: x right, y up.
struct Part {
  float x0, y0, x1, y1, radius, turn;
};
constexpr Part kParts[] = {
    // a right hand seen from the palm
    {-0.42f, -0.10f, -0.04f, 0.96f, 0.19f, 0.0f},   // index finger, on the thumb's side
    {-0.50f, -0.96f, 0.58f, 0.24f, 0.32f, 0.0f},    // palm with the folded fingers
    {-0.84f, -0.62f, -0.34f, -0.26f, 0.18f, 35.0f},  // thumb
};

}  // namespace

void HandGraphic::populate(eng::UiPainter& p) const {
  const eng::UiRect& r = p.rect();
  const float u = std::min(r.width, r.height) * 0.5f;
  if (!(u > 0.0f)) return;
  const eng::vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // The outline is every part drawn a little larger in ink first, so the
  // parts join into one silhouette.
  const float rim = u * 0.09f;
  for (const float grow : {rim, 0.0f}) {
    const eng::vec4 colour = grow > 0.0f ? inkColor : color();
    for (const Part& part : kParts) {
      p.roundedRect({c.x + part.x0 * u - grow, c.y + part.y0 * u - grow, (part.x1 - part.x0) * u + 2 * grow,
                     (part.y1 - part.y0) * u + 2 * grow},
                    part.radius * u + grow, colour, 0.0f, part.turn);
    }
  }
  // Creases of the folded fingers.
  for (const float y : {-0.12f, -0.42f}) {
    p.roundedRect({c.x + 0.02f * u, c.y + y * u, 0.42f * u, rim * 0.8f}, rim * 0.4f, inkColor);
  }
}

}  // namespace hud
