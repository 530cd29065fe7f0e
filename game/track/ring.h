// ring: a ring that bursts once when the player runs through it.
//
// The first entry of a volume tagged "Player" marks it "active", plays its
// burst effect, lifts the effect to the top of the scene (so it outlives the
// ring), destroys the ring and gives a heavy pulse. Anything else, and any
// later entry, does nothing. The lifted effect removes itself once its
// particles are gone, so bursts never pile up across levels.
//
//     auto& r = ringObject.addComponent<ring>();
//     r.fx = &burst;
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

class ui;

class ring : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> fx;
  std::string state = "static";
  eng::Ref<::ui> ui;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
};
