// FaceGraphic: the round face of the HUD's expression icon, drawn in code.
//
// A sun-yellow disc with an outline, two eyes and a mouth: a smile when
// `happy`, a frown and a sweat drop otherwise. The face looks where its
// object is turned about y (the HUD turns the icon against the runner's
// steering): the features slide toward that side and the disc narrows a
// little, as a head turning would. Expressions switch by activating one face
// object or another, so the HUD's clips can do it.
//
//     auto& face = obj.addComponent<hud::FaceGraphic>();
//     face.happy = false;
#pragma once

#include "engine/ui/graphic.h"

namespace hud {

class FaceGraphic : public eng::Graphic {
 public:
  bool happy = true;
  eng::vec4 inkColor{0.23f, 0.11f, 0.33f, 1.0f};

  FaceGraphic() { raycastTarget = false; }
  void populate(eng::UiPainter& painter) const override;
};

}  // namespace hud
