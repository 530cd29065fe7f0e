// runner: what the player's runner and the rivals have in common.
//
// Both are a body on pivots under the root object the component sits on:
// root (moves along world +x) > strafe pivot (slides sideways, turns) >
// y pivot (tips on a chair) > ... > model `playerObj` (spins in flight),
// with two hair pieces sized by the hair length, a state string and the same
// animation numbers. The fields keep the names both rigs wire; `player` and
// `bot` add their own and keep their own rules (speed, steering, walking,
// flight height, progress, contacts).
//
// The protected steps are the motion the two run alike: one call a frame for
// each chair phase (approach, settle, ride, slide off), taking off and
// landing, the flight spin, the dye of the hair and the strafe clamp. Every
// link may be unset or destroyed; a step then leaves that part alone.
//
//     if (playerState == state::chair) settleOnChair(dt);
//     rideChair(dt, chairStrafe, chairTwistScale);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/core/names.h"
#include "game/core/tracked_string.h"

namespace eng {
class Animator;
class Collider;
class MeshRenderer;
class Object;
class Rigidbody;
class Transform;
}  // namespace eng

class runner : public eng::Component {
 public:
  float speed = 1.0f;
  eng::Ref<eng::Object> playerObj;
  eng::Ref<eng::Object> playerStrafePivot;
  eng::Ref<eng::Object> playerYPivot;
  eng::Ref<eng::Object> whirlFx;
  eng::Ref<eng::Object> hairFxLong;
  eng::Ref<eng::Object> hairLeft;
  eng::Ref<eng::Object> hairRight;
  eng::Ref<eng::Animator> playerAnimator;
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::Object> finalPoint;
  eng::Ref<eng::Object> chair;  // the chair being ridden; null on foot
  float strafe = 0.0f;
  float strafeAngle = 0.0f;
  float targetTwistSpeed = 0.0f;
  float twistSpeed = 0.0f;
  float yPos = 0.0f;
  float chairTime = 0.0f;
  bool incEnter = false;
  float hairScale;
  TrackedString playerState;
  std::string animationState = "idle";
  eng::quat startAngle{1, 0, 0, 0};
  std::vector<eng::Ref<eng::MeshRenderer>> hairElements;
  eng::Material hairPink, hairBlue, hairGreen, hairBlonde;
  eng::ParticleMaterial hairFXPink, hairFXBlue, hairFXGreen, hairFXBlonde;
  std::string hairColor;

  // A live runner keeps the track near her awake (engine/core/sleepers.h).
  void onEnable() override;
  void onDisable() override;

  // Plays the named animation ("idle", "walk", "twistStart", "run", "roll",
  // "win", "sitdown", "standup"); each runner has its own side effects.
  virtual void setAnimation(std::string_view type) = 0;
  // Contacts of the runner's trigger volume, from its runnerTrigger relay.
  virtual void triggerEnter(eng::Collider& other) = 0;
  virtual void triggerExit(eng::Collider& other) = 0;

 protected:
  runner(std::string_view firstState, float firstHair) : hairScale(firstHair), playerState(firstState) {}

  static constexpr float kMaxStrafe = 1.2f;
  // The animator's "state" number of an animation name; -1 for an unknown name.
  static int animationNumber(std::string_view type);

  void advance(eng::vec3 delta);
  void clampStrafe();
  void easeHair(eng::quat left, eng::quat right, float rate, float dt);
  void easeSpin(float dt);
  void spinModel(float dt);

  // Flight: the body goes kinematic and the spin winds up, or back down.
  void takeOff();
  void land(std::string_view animation);

  // Chair: the seat is taken at the end of its volume and carried on the
  // root, settles under her, joins the strafe pivot for the ride, and goes
  // back into the live level at the stop. `steer` slides and tips the ride
  // sideways, `sway` scales its rocking.
  void approachChair(float dt);  // strafe, turn and hair of the run-up; moving on is the caller's
  void takeChair(eng::Object& seat);
  void settleOnChair(float dt);
  void rideChair(float dt, float steer, float sway);
  void slideOffChair(float dt, float steer);
  void leaveChair();

  // Hair pieces, cut and trail effects take `hair` and `fx`; the colour is
  // then called `name`.
  void dyeHair(std::string_view name, const eng::Material& hair, const eng::ParticleMaterial& fx,
               eng::ParticleSystem* cutFx);

  // The live level's root (from the "LevelManager"); null without one.
  eng::Transform* liveLevel() const;
};
