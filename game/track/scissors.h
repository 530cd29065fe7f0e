// scissors: two blades that snap open and shut until a runner hits them,
// then fly apart under physics.
//
// While active the blades swing in mirror image, 15 degrees either way about
// a 2-degree offset, at 10 radians of phase a second. The first volume
// tagged "Player" (heavy pulse) or "Bot" (no pulse) to enter breaks them:
// the blades' bodies stop being kinematic and get an explosion push from the
// scissors' centre (the first blade upward), and 0.1 s of game time later
// the scissors' own object is retagged "Untagged", so the runner's reaction
// to the "Scissors" tag still fires during the hit. Broken scissors ignore
// every later entry. Far from every runner they sleep; waking, the swing
// takes up its phase from the time they slept.
//
//     auto& s = scissorsObject.addComponent<scissors>();
//     s.part1 = &blade1; s.part2 = &blade2;   // each with a kinematic Rigidbody
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}  // namespace eng

class scissors : public eng::Component {
 public:
  scissors();

  eng::Ref<eng::Object> part1;
  eng::Ref<eng::Object> part2;
  float twistPos = 0.0f;
  bool isActive = true;

  void untag();
  void explodeParts();

  void start() override;
  void update() override;
  void onWake(float secondsAsleep) override;
  void onTriggerEnter(eng::Collider& other) override;
};
