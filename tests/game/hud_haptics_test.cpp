// The repeating pulses of flights and chair rides, the single pulse of a
// colour platform, the mute switch, and the camera shake.
#include <gtest/gtest.h>

#include "tests/game/hud_fixture.h"

namespace {

std::vector<double> mediumTimes(const eng::RecordingHaptics& h) {
  std::vector<double> out;
  for (const auto& p : h.pulses()) {
    if (p.kind == eng::HapticKind::Medium) out.push_back(p.time);
  }
  return out;
}

}  // namespace

TEST_F(HudTest, SlowPulseRepeatsEveryFifteenHundredthsUntilStopped) {
  build();
  run(0.5);
  const double t0 = scene().time().time;
  hud_->startSlowVibrate();
  run(1.0);
  const std::vector<double> times = mediumTimes(*haptics_);
  // 0, 0.15, ..., 0.90: seven pulses in the second.
  ASSERT_EQ(times.size(), 7u);
  EXPECT_NEAR(times.front(), t0, 1e-9);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.15, 1.0 / 60 + 1e-6);

  hud_->stopSlowVibrate();
  run(1.0);
  EXPECT_EQ(mediumTimes(*haptics_).size(), 7u);
  EXPECT_FALSE(hud_->isInvoking("startSlowVibrate"));
}

TEST_F(HudTest, FastPulseIsOneAndHoldsOffTheSlowChain) {
  build();
  run(0.5);
  // Sitting on a chair: the slow chain runs.
  hud_->startSlowVibrate();
  run(0.2);
  const std::size_t beforePlatform = mediumTimes(*haptics_).size();
  ASSERT_EQ(beforePlatform, 2u);

  // Onto a colour platform: one pulse, and the slow chain ends at its next turn.
  hud_->startFastVibrate();
  EXPECT_TRUE(hud_->isVibrate);
  EXPECT_EQ(mediumTimes(*haptics_).size(), beforePlatform + 1);
  hud_->startFastVibrate();
  hud_->startSlowVibrate();
  run(1.0);
  EXPECT_EQ(mediumTimes(*haptics_).size(), beforePlatform + 1);
  EXPECT_FALSE(hud_->isInvoking("startSlowVibrate"));

  // Leaving the platform does not bring the slow chain back.
  hud_->stopFastVibrate();
  EXPECT_FALSE(hud_->isVibrate);
  run(1.0);
  EXPECT_EQ(mediumTimes(*haptics_).size(), beforePlatform + 1);
}

TEST_F(HudTest, MutedHudGivesNoPulses) {
  build();
  run(0.2);
  global::vibrateMute() = true;
  hud_->startSlowVibrate();
  hud_->hideCover();
  hud_->showLose();
  run(0.5);
  hud_->startFastVibrate();
  hud_->restart();
  EXPECT_TRUE(haptics_->pulses().empty());
  // The chain itself still runs, silently, until stopped.
  EXPECT_TRUE(hud_->isInvoking("startSlowVibrate"));
}

TEST_F(HudTest, ToggleVibrateStoresTheSwitch) {
  build();
  run(0.2);
  const int flushes = store_->flushes;
  hud_->toggleVibrate(true);
  EXPECT_TRUE(global::vibrateMute());
  EXPECT_EQ(store_->get("vibrate", -1), 1);
  EXPECT_TRUE(haptics_->pulses().empty());
  hud_->toggleVibrate(false);
  EXPECT_FALSE(global::vibrateMute());
  EXPECT_EQ(store_->get("vibrate", -1), 0);
  EXPECT_EQ(pulses(eng::HapticKind::Selection), 1u);
  EXPECT_EQ(store_->flushes, flushes + 2);
}

TEST_F(HudTest, CameraShakeMovesTheCameraBriefly) {
  build();
  run(0.2);
  eng::Transform& lens = object("Main Camera").transform();
  const eng::vec3 rest = lens.localPosition();
  hud_->shakeCamera();
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    frame();
    moved = moved || !eng::approxEqual(lens.localPosition(), rest);
  }
  EXPECT_TRUE(moved);
  EXPECT_LT(glm::length(lens.localPosition() - rest), 0.6f);
  run(0.2);
  EXPECT_TRUE(eng::approxEqual(lens.localPosition(), rest));
}
