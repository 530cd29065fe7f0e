// OutlinedText: a text label with an outline and a drop shadow, so HUD
// lettering stays readable over a bright, busy 3D scene.
//
// It is an eng::Text (the HUD finds it as one and sets its string); each
// letter is one quad that draws, from the bottom up, a shadow grown by the
// outline's width and offset down, the ring of the outline, and the letter
// (growing a distance-field letter costs nothing; stacking copies would cost
// their pixels again). Widths and offsets are canvas units and scale with the
// canvas. Outline and shadow take the alpha of the letter colour and of the
// canvas groups above, so fades and clips fade them with the letters.
//
//     auto& title = obj.addComponent<hud::OutlinedText>();
//     title.fontSize = 96;
//     title.outlineColor = {0.2f, 0.1f, 0.3f, 1};
//     title.setText("LEVEL 1");
#pragma once

#include "engine/ui/text.h"

namespace hud {

class OutlinedText : public eng::Text {
 public:
  eng::vec4 outlineColor{0.23f, 0.11f, 0.33f, 1.0f};
  float outlineWidth = 5.0f;             // 0: no outline
  eng::vec4 shadowColor{0.14f, 0.05f, 0.22f, 1.0f};  // opaque: overlapping copies stay even
  eng::vec2 shadowOffset{0.0f, -9.0f};   // zero: no shadow

  void populate(eng::UiPainter& painter) const override;
};

}  // namespace hud
