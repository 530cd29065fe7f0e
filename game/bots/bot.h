// bot: a rival runner the computer drives, on the rival's root object.
//
// It mirrors the runner in build and vocabulary (a body on two pivots, two
// hair pieces sized by the hair length, string states, the same animation
// numbers) but has no controls, camera or HUD link: it steers toward a
// sideways target it re-picks every 1 to 3 s and runs faster with longer
// hair, times a factor drawn at each start of a run. Its hair grows in
// "Inc" gates, gains at "Plus" pickups and is cut by "Dec" gates and
// scissors; it flies over "Fly" zones, rides chairs, and stops with the win
// pose at the level's "FinalPoint". Its progress goes into slot `myID` of
// global::playersProgress, which the HUD's place number reads.
//
// A bot hides its own object before its first frame; the game shows and
// registers its rivals only in race mode (game/content/rivals). The player
// still calls startPlay on bot1 and bot2 at each start of a run, hidden or
// not. `startPos`, `startAngle`, `rb` and `myID` are set by whoever shows it.
//
// The rig (game/content/rivals) wires the scene fields. Contacts come from
// `botTrigger` on the relay object tagged "Bot"; reactions are keyed by the
// other object's tag.
//
// Random draws (targets, intervals, the speed factor) come from the bot's
// own seeded stream, so rivals never shift the draws the rest of the game
// makes: a run with hidden rivals is the run without them.
//
//     rival.startPlay();                  // walk, re-pick, new speed factor
//     rival.triggerEnter(flyVolume);      // count 1: take off
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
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

class bot : public eng::Component {
 public:
  float speed = 1.0f;
  eng::Ref<eng::Object> playerObj;
  eng::Ref<eng::Object> playerStrafePivot;
  eng::Ref<eng::Object> whirlFx;
  eng::Ref<eng::ParticleSystem> hairFx;
  eng::Ref<eng::Object> hairFxLong;
  eng::Ref<eng::Object> playerYPivot;
  float strafe = 0.0f;
  float strafeAngle = 0.0f;
  eng::Ref<eng::Object> hairLeft;
  eng::Ref<eng::Object> hairRight;
  eng::Ref<eng::Animator> playerAnimator;
  float targetTwistSpeed = 0.0f;
  float twistSpeed = 0.0f;
  TrackedString playerState{state::walk};
  float hairScale = 0.1f;
  float yPos = 0.0f;
  float targetYPos = 0.0f;
  bool incEnter = false;
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::Object> finalPoint;
  float myProgress = 0.0f;
  int myID = 0;
  eng::vec3 startPos{0.0f};
  eng::quat startAngle{1, 0, 0, 0};
  int flyCount = 0;
  std::string animationState = "idle";
  float chairTime = 0.0f;
  eng::Ref<eng::Object> chair;
  std::vector<eng::Ref<eng::MeshRenderer>> hairElements;
  eng::Material hairDefault, hairPink, hairBlue, hairGreen, hairBlonde;
  eng::ParticleMaterial hairFXDefault, hairFXPink, hairFXBlue, hairFXGreen, hairFXBlonde;
  float strafeTarget = 0.0f;
  std::string hairColor;
  float speedShift = 1.0f;

  void startPlay();
  void restart();
  void prepare();
  void changeStrafeTarget();
  void setAnimation(std::string_view type);

  // Hair, flight and chair.
  void paintHair(std::string_view color);
  void addHair();
  void cutHair();
  void startFly();
  void stopFly();
  void dropChair();

  // Contacts and progress.
  void triggerEnter(eng::Collider& myTrigger);
  void triggerExit(eng::Collider& myTrigger);
  void calcProgress();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void walkBlock(float dt);
  void twistBlock(float dt);
  void chairPrepareBlock(float dt);
  void chairBlock(float dt);
  void chairRideBlock(float dt);
  void chairFallBlock(float dt);
  void chairDropBlock(float dt);
  void takeChair(eng::Object& seat);
  void easeHair(eng::quat left, eng::quat right, float rate, float dt);
  void moveForward(float distance);

  eng::Random draws_;
};
