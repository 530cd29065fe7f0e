// saw: a blade that spins about its own z and slides along its parent's x.
//
// Every frame: 200 degrees a second about the local z, `pos` += `speed` x dt,
// the speed reverses once `pos` has passed +30 (moving up) or -30 (moving
// down), and the local position becomes (pos, 0, 0). It may overshoot by one
// frame's travel before it turns. Its volume carries the cutting tag the
// runners react to; touching the runner, it only buzzes and pulses. The parent's
// scale sets how far 30 units reach on the track. Far from every runner it
// sleeps; waking, it spins through the time it slept and replays the slide
// of the frames it missed.
//
//     auto& s = blade.addComponent<saw>();
//     s.speed = 40.0f;   // start toward +30 instead
#pragma once

#include "engine/core/component.h"

namespace eng {
class Collider;
}

class saw : public eng::Component {
 public:
  float pos = 0.0f;
  float speed = -40.0f;

  void start() override;
  void update() override;
  void onWake(float secondsAsleep) override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void slide(float dt);
};
