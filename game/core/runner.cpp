/*
 * Moves a runner's pivots, model, hair and seat through flight and the chair ride. The steps share
 * a few fields: chairTime is the clock of the chair phases, twistSpeed chases targetTwistSpeed,
 * and hairScale sets how far the hair tilts. takeOff, land, takeChair, settleOnChair and
 * leaveChair switch playerState themselves. rideChair and slideOffChair do not, so the caller
 * decides when those phases end. The chair steps run in the order approach, take, settle, ride,
 * slide off, leave, each starting from the pose and clock the last one left.
 */
#include "game/core/runner.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/levelManager.h"
#include "game/core/object_refs.h"
#include "game/core/names.h"

using eng::euler;
using eng::kNoRotation;
using eng::quat;
using eng::vec3;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kFourPi = 12.566371f;

}  // namespace

// The position in kNames is the number itself, so reordering the list changes which animation
// plays: "walk" is 1 and "roll" is 4.
int runner::animationNumber(std::string_view type) {
  static constexpr std::string_view kNames[] = {"idle", "walk", "twistStart", "run",
                                                "roll", "win",  "sitdown",    "standup"};
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    if (kNames[i] == type) return i;
  }
  return -1;
}

namespace {
// Pieces farther than this from every runner sleep. Ahead: past the end of
// the fog (160 m from the camera) nothing is seen. Behind: the camera looks
// forward from a few metres back.
constexpr float kAwakeBehind = 40.0f;
constexpr float kAwakeAhead = 200.0f;
}  // namespace

void runner::onEnable() {
  // The reach belongs to the scene's sleepers, not to one runner. Every runner sets the same two
  // distances, so the order in which they are enabled does not matter.
  eng::Sleepers& sleepers = scene().sleepers();
  sleepers.setReach(kAwakeBehind, kAwakeAhead);
  sleepers.addWaker(transform());
}

void runner::onDisable() { scene().sleepers().removeWaker(transform()); }

void runner::advance(vec3 delta) { transform().translate(delta); }

void runner::clampStrafe() { strafe = eng::clamp(strafe, -kMaxStrafe, kMaxStrafe); }

void runner::easeHair(quat left, quat right, float rate, float dt) {
  easeLocalRotation(tf(hairLeft), left, rate, dt);
  easeLocalRotation(tf(hairRight), right, rate, dt);
}

void runner::easeSpin(float dt) { twistSpeed = eng::easeToward(twistSpeed, targetTwistSpeed, 10.0f, dt); }

void runner::spinModel(float dt) {
  if (eng::Transform* m = tf(playerObj)) m->rotate({0, twistSpeed * dt, 0});
}

// ---------------------------------------------------------------- flight

void runner::takeOff() {
  // land undoes this; the two must stay paired or the body remains kinematic on the ground.
  if (eng::Rigidbody* body = rb.get()) body->setKinematic(true);
  // Only the target jumps. twistSpeed follows through easeSpin, and spinModel turns the model by
  // it, about 16.7 a frame at full speed and 60 frames a second.
  targetTwistSpeed = 1000.0f;
  setAnimation("twistStart");
  playerState = state::twist;
}

void runner::land(std::string_view animation) {
  if (eng::Rigidbody* body = rb.get()) body->setKinematic(false);
  // The spin runs down rather than stopping dead, and only for as long as easeSpin is still called
  // after the landing.
  targetTwistSpeed = 0.0f;
  setAnimation(animation);
  playerState = state::walk;
  stopFx(whirlFx);
}

// ---------------------------------------------------------------- chair

void runner::approachChair(float dt) {
  const float h = hairScale;
  strafe = eng::easeToward(strafe, 0.0f, 4.0f, dt);
  // The turn is tied to the sideways offset and fades with it: a strafe of 0.5 gives -50 degrees,
  // and 0 faces straight ahead.
  strafeAngle = -100.0f * strafe;
  if (animationState == "idle") setAnimation("walk");
  easeLocalRotation(tf(playerStrafePivot), euler(0, strafeAngle, 0), 10.0f, dt);
  // Longer hair swings out further: with hairScale 1 both pieces tilt 20 degrees here, and 40 in
  // the ride, which adds a fixed 20.
  easeHair(euler(-2.0f * h, 0, -20.0f * h), euler(2.0f * h, 0, -20.0f * h), 10.0f, dt);
  yPos = eng::easeToward(yPos, 0.0f, 7.5f, dt);
}

void runner::takeChair(eng::Object& seat) {
  seat.setTag(tag::Untagged);  // no other runner takes it
  setAnimation("sitdown");
  playerState = state::chair;
  chairTime = 0.0f;
  chair = &seat;
  seat.transform().setParent(&transform(), true);
}

void runner::settleOnChair(float dt) {
  eng::Transform* strafePivot = tf(playerStrafePivot);
  eng::Transform* model = tf(playerObj);
  easeLocalRotation(strafePivot, euler(0, 180, 0), 15.0f, dt);
  easeLocalRotation(model, kNoRotation, 15.0f, dt);
  advance({dt * 4.0f, 0, 0});
  chairTime += 5.0f * dt;
  eng::Transform* seat = tf(chair);
  if (seat) {
    const vec3 p = seat->localPosition();
    seat->setLocalPosition(eng::easeToward(p, vec3(0, p.y, p.z), 10.0f, dt));
  }
  if (model) {
    const vec3 p = model->localPosition();
    model->setLocalPosition(eng::easeToward(p, vec3(0, p.y, 0), 15.0f, dt));
  }
  // The clock runs at 5 a second, so settling lasts about 0.4 s and covers roughly 1.6 units of
  // track at the fixed speed of 4.
  if (chairTime > 2.0f) {
    playerState = state::chairride;
    // From here the seat follows the strafe pivot's slide and turn. The y pivot lies below that
    // one, so she leans and rocks while the seat itself is not tipped.
    if (seat && strafePivot) seat->setParent(strafePivot, true);
    // Restarts the clock so that the ride's sines begin at zero and the rocking grows from rest.
    chairTime = 0.0f;
  }
}

constexpr float kChairLeanSteer = 0.5f;  // steer past which the lean grows no more

void runner::rideChair(float dt, float steer, float sway) {
  const float h = hairScale;
  const float t = chairTime;
  const float rock = std::sin(0.5f * t);
  eng::Transform* strafePivot = tf(playerStrafePivot);
  easeLocalRotation(strafePivot, euler(0, 360.0f + 15.0f * std::sin(1.5f * t), 0), 4.0f, dt);
  // A steer of 1 slides her 0.65 sideways, and a sway of 1 adds up to 0.375 at the peak of the
  // rocking.
  if (strafePivot) strafePivot->setLocalPosition({0.65f * steer + sway * 0.15f * rock * 2.5f, 0, 0});
  if (eng::Transform* y = tf(playerYPivot)) {
    // She leans into the steer, but only so far: a hard steer must not tip her over.
    const float lean = -55.0f * eng::clamp(steer, -kChairLeanSteer, kChairLeanSteer);
    // The lean stops at 27.5 degrees either way, and a sway of 1 rocks up to 37.5 degrees on top
    // of it.
    y->setLocalRotation(euler(0, 90, lean + sway * (-15.0f * rock) * 2.5f));
  }
  chairTime += 3.6f * dt;
  // After 4 pi the slow rocking, sin(0.5t), has made one full cycle and the turn, sin(1.5t),
  // three, so wrapping here causes no jump. Wrapping at 2 pi would flip the sign of both.
  if (chairTime > kFourPi) chairTime -= kFourPi;
  advance({dt * 4.0f, 0, 0});
  easeHair(euler(-2.0f * h, 0, -20.0f - 20.0f * h), euler(2.0f * h, 0, -20.0f - 20.0f * h), 5.0f, dt);
}

void runner::slideOffChair(float dt, float steer) {
  const float h = hairScale;
  // The rocking term sin(0.5t) is zero at both 0 and 2 pi, so either end brings her back to the
  // middle. A clock of 7 eases down to 2 pi, one of 3 down to 0.
  chairTime = eng::easeToward(chairTime, chairTime > kTwoPi ? kTwoPi : 0.0f, 2.0f, dt);
  eng::Transform* strafePivot = tf(playerStrafePivot);
  if (strafePivot) {
    strafePivot->setLocalPosition({0.65f * steer + 0.15f * std::sin(0.5f * chairTime) * 2.5f, 0, 0});
  }
  easeLocalRotation(strafePivot, euler(0, 360, 0), 2.0f, dt);
  easeLocalRotation(tf(playerYPivot), euler(0, 90, 0), 2.0f, dt);
  advance({dt * 4.0f, 0, 0});
  easeHair(euler(-2.0f * h, 0, -20.0f - 20.0f * h), euler(2.0f * h, 0, -20.0f - 20.0f * h), 5.0f, dt);
}

void runner::leaveChair() {
  strafe = 0.0f;
  // Snaps away whatever the easing in slideOffChair left over, so walking starts from a centred
  // pivot that agrees with the zeroed strafe.
  if (eng::Transform* s = tf(playerStrafePivot)) s->setLocalPose({0, 0, 0}, kNoRotation);
  if (eng::Transform* y = tf(playerYPivot)) y->setLocalRotation(euler(0, 90, 0));
  setAnimation("standup");
  playerState = state::walk;
  // The chair stays where it is in the world, back in the live level: the
  // next level load clears it with the rest, where a chair without a parent
  // would outlive every restart.
  if (eng::Transform* seat = tf(chair)) seat->setParent(liveLevel(), true);
}

// ---------------------------------------------------------------- hair

void runner::dyeHair(std::string_view name, const eng::Material& hair, const eng::ParticleMaterial& fx,
                     eng::ParticleSystem* cutFx) {
  // Destroyed pieces are skipped, yet the new colour name is still recorded below, since hairColor
  // does not depend on what could be painted.
  for (const auto& element : hairElements) {
    if (eng::MeshRenderer* r = element.get()) r->setMaterial(hair);
  }
  hairColor = name;
  if (cutFx) cutFx->setMaterial(fx);
  if (eng::ParticleSystem* trail = particles(hairFxLong)) trail->setMaterial(fx);
}

// Looked up at each call rather than kept, because a restart destroys the level object and builds
// another.
eng::Transform* runner::liveLevel() const {
  levelManager* lvl = componentOn<levelManager>(scene(), objectName::LevelManager);
  eng::Object* level = lvl ? lvl->level.get() : nullptr;
  return level ? &level->transform() : nullptr;
}
