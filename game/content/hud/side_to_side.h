// SideToSide: slides its object left and right about where it was laid out,
// in real time, the way a finger drags across the screen (the drag hint's
// hand). The sweep eases at both ends.
//
//     obj.addComponent<hud::SideToSide>().reach = 200.0f;
#pragma once

#include "engine/core/component.h"

namespace hud {

class SideToSide : public eng::Component {
 public:
  float reach = 180.0f;  // canvas units to either side
  float period = 1.8f;   // seconds for a sweep there and back

  void update() override;
};

}  // namespace hud
