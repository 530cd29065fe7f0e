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
// global::playersProgress(), which the HUD's place number reads.
//
// A bot hides its own object before its first frame; the game shows and
// registers its rivals only in race mode (game/content/rivals). The player
// still calls startPlay on bot1 and bot2 at each start of a run, hidden or
// not. `startPos`, `startAngle`, `rb` and `myID` are set by whoever shows it.
//
// The rig (game/content/rivals) wires the scene fields; the body, motion
// steps and hair materials it shares with the player's runner are in
// game/core/runner. Contacts come from `botTrigger` (game/core/runnerTrigger)
// on the relay object tagged "Bot"; reactions are keyed by the other
// object's tag.
//
// Random draws (targets, intervals, the speed factor) come from the bot's
// own seeded stream, so rivals never shift the draws the rest of the game
// makes: a run with hidden rivals is the run without them.
//
//     rival.startPlay();                  // walk, re-pick, new speed factor
//     rival.triggerEnter(flyVolume);      // count 1: take off
#pragma once

#include <string_view>

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/core/runner.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng

class bot : public runner {
 public:
  bot() : runner(state::walk, 0.1f) {}

  eng::Ref<eng::ParticleSystem> hairFx;
  float targetYPos = 0.0f;
  float myProgress = 0.0f;
  int myID = 0;
  eng::vec3 startPos{0.0f};
  int flyCount = 0;
  eng::Material hairDefault;
  eng::ParticleMaterial hairFXDefault;
  float strafeTarget = 0.0f;
  float speedShift = 1.0f;

  void startPlay();
  void restart();
  void prepare();
  void changeStrafeTarget();
  void setAnimation(std::string_view type) override;

  // Hair, flight and chair.
  void paintHair(std::string_view color);
  void addHair();
  void cutHair();
  void startFly();
  void stopFly();
  void dropChair();

  // Contacts and progress.
  void triggerEnter(eng::Collider& myTrigger) override;
  void triggerExit(eng::Collider& myTrigger) override;
  void calcProgress();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void walkBlock(float dt);
  void twistBlock(float dt);
  void chairPrepareBlock(float dt);
  void chairRideBlock(float dt);
  void chairFallBlock(float dt);

  eng::Random draws_;
};
