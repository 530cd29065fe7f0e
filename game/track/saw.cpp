#include "game/track/saw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void saw::start() { sleepWhenFar(); }

// The slide is a there-and-back between -30 and +30: one lap is 120 units.
void saw::onWake(float secondsAsleep) {
  transform().rotate({0.0f, 0.0f, 200.0f * secondsAsleep});
  const float rate = std::fabs(speed);
  // Units into a lap that starts at -30 going up; an end overshot by a frame counts as the end.
  const float at = std::clamp(speed > 0.0f ? pos + 30.0f : 90.0f - pos, 0.0f, 120.0f);
  const float lap = std::fmod(at + rate * secondsAsleep, 120.0f);
  pos = lap < 60.0f ? lap - 30.0f : 90.0f - lap;
  speed = lap < 60.0f ? rate : -rate;
  transform().setLocalPosition({pos, 0.0f, 0.0f});
}

void saw::update() {
  const float dt = time().deltaTime;
  transform().rotate({0.0f, 0.0f, 200.0f * dt});
  pos += speed * dt;
  if (speed > 0.0f && pos > 30.0f) {
    speed = -speed;
  } else if (speed < 0.0f && pos < -30.0f) {
    speed = -speed;
  }
  transform().setLocalPosition({pos, 0.0f, 0.0f});
}
