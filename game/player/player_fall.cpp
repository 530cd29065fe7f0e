// A lost run: the moment of the deadly contact and the fall after it, so a
// loss shows its cause instead of freezing her mid-stride.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/sound/soundBoard.h"

using eng::vec3;

namespace {

constexpr float kKneeHeight = 0.5f;   // a deadly volume whose top is lower lies at her feet
constexpr float kGravity = 20.0f;     // the fall reads quicker than true gravity
constexpr float kDropLimit = 3.5f;    // down to the pit's spikes, well out of the picture
constexpr float kDiveRate = 120.0f;   // degrees a second she pitches forward into a hole
constexpr float kDiveAngle = 70.0f;
constexpr float kStumble = 0.15f;     // seconds of the stumble before she topples
constexpr float kLying = 90.0f;       // face down

}  // namespace

void player::die(const eng::Collider& deadly) {
  if (playerState == state::die) return;  // a second deadly volume in the same fall
  playSound(scene(), Sound::Hit);
  global::gameStatus() = status::die;
  playerState = state::die;
  if (::ui* hud = ui.get()) hud->loseBeat();
  const float feet = transform().position().y;
  fallsIntoHole_ = deadly.bounds().max.y < feet + kKneeHeight;
  fallTime_ = 0.0f;
  fallCarry_ = currentSpeed * slowdown * 3.5f;  // her running pace
  if (eng::Animator* a = playerAnimator.get()) a->setSpeed(0.0f);
}

// Only the model moves: her body and trigger stay where she died. Into a
// hole she carries her pace on a little, pitches forward and drops; over
// anything else she stumbles, then topples face down where she stands.
void player::fallBlock(float dt) {
  eng::Transform* model = tf(playerObj);
  if (!model) return;
  const float before = fallTime_;
  fallTime_ += dt;
  const float t = fallTime_;
  fallCarry_ = eng::easeToward(fallCarry_, 0.0f, 4.0f, dt);
  vec3 step{fallCarry_ * dt, 0, 0};
  float angle = 0.0f;
  if (fallsIntoHole_) {
    const float dropped = 0.5f * kGravity * before * before;
    step.y = -std::max(0.0f, std::min(0.5f * kGravity * t * t, kDropLimit) - dropped);
    angle = std::min(kDiveAngle, kDiveRate * t);
  } else {
    step.x *= 0.5f;
    const float s = std::max(0.0f, t - kStumble);
    angle = t < kStumble ? 100.0f * t : std::min(kLying, 15.0f + 60.0f * s + 260.0f * s * s);
  }
  model->setPosition(model->position() + step);
  // About her feet, across the track (world z), the head going forward.
  const vec3 across = model->parent() ? model->parent()->inverseTransformDirection({0, 0, 1}) : vec3{0, 0, 1};
  model->setLocalRotation(glm::angleAxis(glm::radians(-angle), glm::normalize(across)));
}
