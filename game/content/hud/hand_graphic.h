// HandGraphic: a hand with its index finger up, drawn in code in the HUD's
// style (a solid fill with a plum outline), so it reads on the bright track
// behind the drag hint.
//
//     auto& hand = obj.addComponent<hud::HandGraphic>();
//     hand.setColor(style::kSun);
#pragma once

#include "engine/ui/graphic.h"

namespace hud {

class HandGraphic : public eng::Graphic {
 public:
  eng::vec4 inkColor{0.23f, 0.11f, 0.33f, 1.0f};

  HandGraphic() { raycastTarget = false; }
  void populate(eng::UiPainter& painter) const override;
};

}  // namespace hud
