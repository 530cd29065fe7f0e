#include "game/track/saw.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

void saw::start() { sleepWhenFar(); }

// The frames it slept through, replayed at this frame's step: the slide
// lands where it would have, turns included.
void saw::onWake(float secondsAsleep) {
  const float dt = time().deltaTime;
  if (!(dt > 0.0f)) return;
  transform().rotate({0.0f, 0.0f, 200.0f * secondsAsleep});
  for (long n = std::lround(secondsAsleep / dt); n > 0; --n) slide(dt);
  transform().setLocalPosition({pos, 0.0f, 0.0f});
}

void saw::slide(float dt) {
  pos += speed * dt;
  if (speed > 0.0f && pos > 30.0f) {
    speed = -speed;
  } else if (speed < 0.0f && pos < -30.0f) {
    speed = -speed;
  }
}

void saw::update() {
  const float dt = time().deltaTime;
  transform().rotate({0.0f, 0.0f, 200.0f * dt});
  slide(dt);
  transform().setLocalPosition({pos, 0.0f, 0.0f});
}

// The runner's cut itself comes from the blade's scissors tag; the blade
// gives the bite its sound and its pulse.
void saw::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag(tag::Player)) return;
  hapticPulse(scene(), eng::HapticKind::Heavy);
  playSound(scene(), Sound::SawCut);
}
