// Breathe: a gentle, endless pulse of its object's scale, in real time, to
// draw the eye to a call to action (the cover's "TAP TO PLAY").
//
//     obj.addComponent<hud::Breathe>().amount = 0.06f;
#pragma once

#include "engine/core/component.h"

namespace hud {

class Breathe : public eng::Component {
 public:
  float amount = 0.05f;   // fraction of the size added at the peak
  float period = 1.2f;    // seconds per pulse

  void update() override;
};

}  // namespace hud
