// player: the runner the player steers, on the root object "PlayerPivot".
//
// She runs forward on her own along the root's x axis (world +x), strafes
// under a finger drag (or A / D) across the strafe pivot's x axis, grows and
// loses hair at pickups, gates and scissors, flies in flight zones burning
// hair, rides chairs, and runs into the finish. One update a frame does, in
// order: hair cap, race progress, hair easing, controls, strafe clamp and
// placement, effects, hair piece scale, the block of the running state, spin
// and swing-drag easing. After the frame she scales her accessories.
//
// The rig (game/content/runner_rig) wires the scene fields: strafe pivot,
// y pivot, model, hair pieces, effects, animator, materials; those and the
// motion steps she shares with the rivals are in game/core/runner. Contacts
// come from `playerTrigger` (game/core/runnerTrigger) on the relay object
// tagged "Player"; game/player/player_contacts.cpp holds what each tag does.
//
// One runner per game: the first created registers as Instance(); a later
// one destroys its own object at creation. The registration ends when the
// registered runner is destroyed.
//
//     if (player* p = player::Instance()) p->finish();
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/services/haptics.h"
#include "game/core/runner.h"
#include "game/core/game_context.h"

namespace eng {
class Collider;
class Object;
class Scene;
}  // namespace eng

class ui;
class bot;

class player : public runner {
 public:
  player();

  float currentSpeed = 0.0f;
  float startPosX = 0.0f;
  float prevTouchX = 0.0f;
  eng::Ref<eng::Object> hairFx;
  float chairStrafe = 0.0f;
  float targetHairScale = 0.3f;  // the rig may give another first length, with hairScale
  float targetSwingAngle = 20.0f;
  bool decEnter = false;
  float slowdown = 0.0f;
  eng::Ref<::ui> ui;
  eng::Ref<eng::ParticleSystem> paintFX;
  bool onGround = true;
  bool canFly = false;
  int groundHits = 0;
  int flyHits = 0;
  bool tapped = false;
  bool onFinishMeter = false;
  float towerTime = 0.0f;
  float chairTwistScale = 1.0f;
  std::vector<eng::Ref<eng::Object>> accessories, accessories1, accessories2, accessories3;
  std::string lastSmile;
  int accessoriesType = 0;
  eng::Ref<bot> bot1;  // rivals; none are wired while the game has no bots
  eng::Ref<bot> bot2;
  std::array<eng::vec3, 30> tailElementsPos{};
  std::array<eng::quat, 30> tailElementsAngle;
  bool resetPlayerAngle = false;

  // The registered runner; looks one up in the scene when none is registered.
  static player* Instance();

  void restart();
  void startGame();
  void finish();
  void triggerEnter(eng::Collider& other) override;
  void triggerExit(eng::Collider& other) override;
  // The moment a deadly volume ends her run, called at the contact (the hit's
  // sound and pulse belong here): the status and her state turn to "die",
  // the HUD's lose beat starts, and she falls into it when it lies at her
  // feet (a pit's hole, a gap's floor) or stumbles over it and falls.
  void die(const eng::Collider& deadly);
  void prepare();
  void swingBoneOn();
  void swingBoneOff();
  void setAnimation(std::string_view type) override;
  void showSmile(std::string_view type);
  void checkControls();
  void tapToRun();

  // Hair.
  void paintHair(std::string_view color);
  void cutHair();
  void addHair();
  void incHair();
  void decHair();
  void resetAccessoriesScale();
  void getTailElementsPos();
  void setTailElementsPos();

  // Flight and chair.
  void startFly();
  void stopFly();
  void dropChair();

  // Finish and progress.
  void finishStart();
  void finishMeter();
  void calcProgress();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void towerBlock(float dt);
  void finishRunOnBlock(float dt);
  void walkBlock(float dt);
  void twistBlock(float dt);
  void chairPrepareBlock(float dt);
  void chairRideBlock(float dt);
  void fallBlock(float dt);
  void readTouch();
  void startBots();
  void endInterruptedRide();
  void haptic(eng::HapticKind kind);
  // One step of growth pays a coin: wallet, level count, HUD and a light pulse.
  void payGrowthCoin();

  double prevTouchTime_ = 0.0;  // game time of the last reading of prevTouchX
  // Her fall after a death: time since the contact, whether she drops into
  // a hole or stumbles, and the pace she carries into it.
  float fallTime_ = 0.0f;
  bool fallsIntoHole_ = false;
  float fallCarry_ = 0.0f;
};
