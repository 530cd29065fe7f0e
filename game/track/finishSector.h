// finishSector: a breakable block at the foot of the finish tower that
// carries a coin multiplier.
//
// Before its first frame it shows the whole block and hides the broken one.
// The first volume tagged "HairTarget" (the tip of the tower's descending
// hair) to enter breaks it: the pieces appear and get an explosion push
// (strength 200, radius 10, upward modifier 3) from the sector's centre, a
// heavy pulse, and global::coinMultiplicator() takes this sector's
// Multiplicator, so the sector broken last sets the multiplier (in a game
// nobody sees, the pieces stay hidden and still). Runners
// ("Player", "Bot") pass it untouched.
//
//     auto& s = block.addComponent<finishSector>();
//     s.Multiplicator = 3.0f; s.wholeObject = &whole; s.brokenObject = &broken;
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng

class finishSector : public eng::Component {
 public:
  float Multiplicator = 1.0f;
  eng::Ref<eng::Object> wholeObject;
  eng::Ref<eng::Object> brokenObject;
  std::vector<eng::Ref<eng::Collider>> brokenParts;
  bool isActive = true;

  void explodeParts();

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
};
