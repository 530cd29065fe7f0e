/*
 * Paints a cartoon face from rounded rectangles and circles, all measured from half the shorter
 * side of the rect, so it scales with the layout. The object's yaw is turned into a slight
 * narrowing of the disc and a sideways shift of the features, which suggests a turning head.
 */
#include "game/content/hud/face_graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_painter.h"

namespace hud {

namespace {

// Yaw in degrees, -180..180.
float signedYaw(const eng::Transform& t) {
  // Angles above 180 wrap to negative ones, so 350 becomes -10.
  const float y = t.eulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

}  // namespace

void FaceGraphic::populate(eng::UiPainter& p) const {
  const eng::UiRect& r = p.rect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  if (!(radius > 0.0f)) return;
  const eng::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};

  const float yaw = signedYaw(object().transform()) * eng::kDeg2Rad;
  // Facing forward gives the full width; a yaw of 90 degrees narrows the disc to 0.85 and moves
  // the features by 0.28 of the radius.
  const float narrow = 0.85f + 0.15f * std::abs(std::cos(yaw));
  const float look = std::sin(yaw) * radius * 0.28f;
  const eng::vec4 skin = color();
  const float halfWidth = radius * narrow;

  // Disc with its outline ring.
  p.roundedRect({centre.x - halfWidth, centre.y - radius, 2 * halfWidth, 2 * radius}, radius, skin);
  p.roundedRect({centre.x - halfWidth, centre.y - radius, 2 * halfWidth, 2 * radius}, radius, inkColor,
                radius * 0.09f);

  // Eyes: tall ovals.
  const float eyeW = radius * 0.17f, eyeH = radius * 0.3f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = centre.x + look + side * radius * 0.32f * narrow;
    p.roundedRect({x - eyeW * 0.5f, centre.y + radius * 0.05f, eyeW, eyeH}, eyeW * 0.5f, inkColor);
  }

  // Mouth: half of a ring, clipped on screen to its lower half (smile) or
  // upper half (frown).
  const float mouthR = radius * 0.42f;
  const float mouthW = radius * 0.11f;
  // The two mouths use different halves of the ring, so their centres differ to keep both low on
  // the face. With a radius of 100, the smile's lowest point is 5 + 42 = 47 below the centre and
  // the frown's top is 62 - 42 = 20 below it.
  const eng::vec2 mouthCentre{centre.x + look, happy ? centre.y - radius * 0.05f : centre.y - radius * 0.62f};
  const eng::UiSpace& space = p.node().space;
  const eng::vec2 a = space.toScreen({mouthCentre.x - mouthR - mouthW, happy ? mouthCentre.y - mouthR - mouthW : mouthCentre.y});
  const eng::vec2 b = space.toScreen({mouthCentre.x + mouthR + mouthW, happy ? mouthCentre.y : mouthCentre.y + mouthR + mouthW});
  // The minimum and absolute values make a valid rectangle even if the conversion to screen space
  // flips an axis.
  p.out().pushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  p.circle(mouthCentre, mouthR, inkColor, mouthW);
  // The clip must end here, or the sweat drop would be cut away with the unused half of the ring.
  p.out().popClip();

  if (!happy) {
    // A sweat drop by the brow.
    const eng::vec4 drop{0.45f, 0.78f, 1.0f, skin.a};
    p.circle({centre.x + look + radius * 0.62f, centre.y + radius * 0.5f}, radius * 0.14f, drop);
  }
}

}  // namespace hud
