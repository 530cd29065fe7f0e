// HairRope: the strand of the tower's hair between the balcony and the
// hanging braids, so the hair reads as paying out while its parent comes
// down instead of leaving a gap.
//
// After every frame it stretches its object (a unit cylinder, centred)
// between `top` (a fixed point in its parent's space) and `end` (the
// moving braid parent, which must share that parent), offset `side`
// across; with no length left it hides its renderer.
//
//     auto& rope = strand.addComponent<HairRope>();
//     rope.top = hairParentStart; rope.end = &hairParent; rope.side = {0, 0, 0.22f};
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}  // namespace eng

class HairRope : public eng::Component {
 public:
  eng::vec3 top{0.0f};
  eng::Ref<eng::Object> end;
  eng::vec3 side{0.0f};
  float radius = 0.08f;

  void lateUpdate() override;
};
