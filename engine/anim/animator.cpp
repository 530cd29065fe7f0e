/*
 * Stores integer parameters by name and keeps two clocks that advance() moves on. Both accessors
 * route "state" to its own member, so it never enters parameters_.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

void Animator::awake() {
  if (AnimSystem* system = scene().system<AnimSystem>()) system->add(*this);
}

void Animator::setInteger(std::string_view name, int value) {
  if (name == "state") {
    if (value != state_) {
      state_ = value;
      stateTime_ = 0.0f;
      playbackTime_ = 0.0f;
    }
    return;
  }
  for (Parameter& p : parameters_) {
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  parameters_.push_back({std::string(name), value});
}

int Animator::getInteger(std::string_view name) const {
  if (name == "state") return state_;
  for (const Parameter& p : parameters_) {
    if (p.name == name) return p.value;
  }
  return 0;
}

void Animator::setSpeed(float speed) {
  // A NaN or infinity would stick in playbackTime_, a running sum, until the next state change.
  // Zero and negative speeds are accepted.
  if (!std::isfinite(speed)) {
    logError("Animator on \"" + object().name() + "\": playback speed must be a finite number; speed unchanged");
    return;
  }
  speed_ = speed;
}

void Animator::advance(float dt) {
  stateTime_ += dt;
  // With speed 1.5, a dt of 0.02 adds 0.03 here.
  playbackTime_ += dt * speed_;
}

}  // namespace eng
