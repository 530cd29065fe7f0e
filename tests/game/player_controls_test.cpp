#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using eng::Key;
using testgame::Game;
using testgame::kFrame;

namespace {
// One frame's sideways step for a finger move of `dx` pixels on a 1080 px screen.
float step(float dx) { return static_cast<float>(kFrame) * (dx / 1080.0f) * 7.5f * 25.0f; }
}  // namespace

TEST(PlayerControls, ATouchOnTheCoverStartsTheRunAndThenSteers) {
  Game g;
  g.run(0.3);
  g.input().touchDown(0, {540, 300});
  g.frame();
  player& p = g.runner();
  EXPECT_EQ(global::gameStatus().str(), status::play);
  EXPECT_EQ(p.playerState.str(), state::walk);
  EXPECT_FALSE(global::coverOn());
  EXPECT_TRUE(p.tapped);
  EXPECT_EQ(p.startPosX, 540.0f);

  g.input().touchMove(0, {560, 300});
  g.frame();
  EXPECT_FLOAT_EQ(p.strafe, step(20));
  EXPECT_FLOAT_EQ(p.strafeAngle, step(20) * 1000.0f);
  g.frame();  // resting finger: the yaw holds
  EXPECT_FLOAT_EQ(p.strafeAngle, step(20) * 1000.0f);

  g.input().touchMove(0, {1080, 300});
  g.frame();
  EXPECT_EQ(p.strafeAngle, 90.0f);  // clamped
  g.input().touchMove(0, {0.5f, 300});
  g.frame();
  EXPECT_EQ(p.strafeAngle, -90.0f);

  g.input().touchUp(0, {0.5f, 300});
  g.frame();
  EXPECT_EQ(p.startPosX, 0.0f);
  EXPECT_FALSE(p.tapped);
  EXPECT_EQ(p.strafeAngle, 0.0f);
}

TEST(PlayerControls, StrafeStaysWithinTheTrackHoweverFarTheFingerGoes) {
  Game g;
  g.run(0.3);
  g.tapToStart();
  player& p = g.runner();
  for (int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    const float from = dir > 0 ? 40.0f : 1040.0f;
    g.input().touchDown(0, {from, 300});
    g.frame();
    for (int i = 1; i <= 40; ++i) {
      g.input().touchMove(0, {from + static_cast<float>(dir * i * 25), 300});
      g.frame();
      EXPECT_LE(std::abs(p.strafe), 1.2f);
    }
    EXPECT_EQ(p.strafe, 1.2f * static_cast<float>(dir));
    g.input().touchUp(0, {540, 300});
    g.frame();
  }
}

TEST(PlayerControls, TouchesThatDoNotSteer) {
  // A touch that begins at x = 0, a second finger, a finger the UI claimed.
  Game g;
  g.run(0.3);
  g.tapToStart();
  player& p = g.runner();

  g.input().touchDown(0, {0, 300});
  g.frame();
  g.input().touchMove(0, {300, 300});
  g.frame();
  EXPECT_EQ(p.strafe, 0.0f);
  g.input().touchUp(0, {300, 300});
  g.frame();

  g.input().touchDown(0, {540, 300});
  g.input().touchDown(1, {540, 600});
  g.frame();
  g.input().touchMove(1, {900, 600});
  g.frame();
  EXPECT_EQ(p.strafe, 0.0f);
  g.input().touchUp(0, {540, 300});
  g.input().touchUp(1, {900, 600});
  g.frame();
}

TEST(PlayerControls, AFingerTheUiClaimedNeitherStartsNorSteers) {
  Game g;
  g.run(0.3);
  g.input().touchDown(0, {540, 300});
  g.input().claimFinger(0);  // as the UI does for a touch that begins on a button
  g.frame();
  g.input().touchMove(0, {900, 300});
  g.frame();
  EXPECT_EQ(global::gameStatus().str(), status::cover);
  EXPECT_FALSE(g.runner().tapped);
  EXPECT_EQ(g.runner().strafe, 0.0f);
}

TEST(PlayerControls, ACancelledTouchLeavesTheFingerDown) {
  Game g;
  g.run(0.3);
  g.tapToStart();
  g.input().touchDown(0, {540, 300});
  g.frame();
  g.input().touchCancel(0);
  g.frame();
  EXPECT_TRUE(g.runner().tapped);
  EXPECT_EQ(g.runner().startPosX, 540.0f);
}

TEST(PlayerControls, Keys) {
  Game g;
  g.run(0.3);
  player& p = g.runner();
  g.input().pressKey(Key::Space);
  g.frame();
  EXPECT_EQ(global::gameStatus().str(), status::play);
  EXPECT_TRUE(p.tapped);
  g.input().releaseKey(Key::Space);
  g.frame();
  EXPECT_FALSE(p.tapped);

  g.input().pressKey(Key::D);
  g.frames(6);
  EXPECT_NEAR(p.strafe, 6 * kFrame, 1e-5);
  EXPECT_EQ(p.strafeAngle, 20.0f);
  // Releasing the key straightens her even while a finger drags.
  g.input().touchDown(0, {540, 300});
  g.frame();
  g.input().touchMove(0, {560, 300});
  g.frame();
  EXPECT_NE(p.strafeAngle, 0.0f);
  g.input().releaseKey(Key::D);
  g.frame();
  EXPECT_EQ(p.strafeAngle, 0.0f);
  g.input().touchUp(0, {560, 300});
  g.frame();

  g.input().pressKey(Key::Z);
  g.run(1.0);
  EXPECT_EQ(p.targetHairScale, 0.1f);
  g.input().releaseKey(Key::Z);
  g.input().pressKey(Key::X);
  g.frames(30);
  EXPECT_NEAR(p.targetHairScale, 0.6f, 1e-4);
  g.input().releaseKey(Key::X);

  g.input().pressKey(Key::G);
  g.frame();
  EXPECT_FALSE(global::swingBoneEnabled());
  g.input().pressKey(Key::H);
  g.frame();
  EXPECT_TRUE(global::swingBoneEnabled());
}

TEST(PlayerControls, OnlyWalkAndFlightSteerTheStrafeAndOnlyTheRideSteersTheChair) {
  Game g;
  g.run(0.3);
  g.tapToStart();
  player& p = g.runner();
  g.input().pressKey(Key::D);
  for (const char* state : {"chairprepare", "chair", "chairdrop", "tower", "finish", "die", "idle"}) {
    SCOPED_TRACE(state);
    p.playerState = state;
    p.strafe = p.chairStrafe = 0.0f;
    g.frame();  // D held through the whole frame
    EXPECT_EQ(p.strafe, 0.0f) << state;
    EXPECT_EQ(p.chairStrafe, 0.0f) << state;
  }
  p.playerState = state::chairride;
  g.frame();
  const float dt = static_cast<float>(kFrame);
  EXPECT_FLOAT_EQ(p.chairStrafe, dt * (1.0f - 1.5f * dt));  // then eased back: no finger down
  EXPECT_EQ(p.strafe, 0.0f);
  p.playerState = state::twist;
  g.frame();
  EXPECT_GT(p.strafe, 0.0f);
}

// The finger's travel decides the strafe, not the frame time: the same drag
// (300 px in half a second) strafes her the same at 30, 60 and 120 frames a
// second, also when the screen reports moves at 60 Hz under 120 frames, and
// her yaw shows the same finger speed. At 60 frames it is what it always was.
TEST(PlayerControls, TheSameDragStrafesTheSameAtAnyFrameRate) {
  const struct {
    double dt;
    int moveEvery;  // frames between two readings of the finger
  } rates[] = {{1.0 / 30.0, 1}, {1.0 / 60.0, 1}, {1.0 / 120.0, 1}, {1.0 / 120.0, 2}};
  const float expected = 300.0f / 1080.0f * 7.5f * 25.0f / 60.0f;
  const float expectedYaw = 600.0f / 1080.0f * 7.5f * 25.0f / 60.0f * 1000.0f / 60.0f;
  for (const auto& r : rates) {
    SCOPED_TRACE(testing::Message() << 1.0 / r.dt << " fps, a move every " << r.moveEvery << " frames");
    Game g;
    g.run(0.3);
    g.tapToStart();
    player& p = g.runner();
    g.input().touchDown(0, {300, 300});
    g.frame(r.dt);
    const int frames = static_cast<int>(0.5 / r.dt + 0.5);
    float yaw = 0.0f;
    for (int i = 1; i <= frames; ++i) {
      if (i % r.moveEvery == 0 || i == frames) g.input().touchMove(0, {300.0f + 300.0f * i / frames, 300});
      g.frame(r.dt);
      if (i == frames / 2) yaw = p.strafeAngle;
    }
    EXPECT_NEAR(p.strafe, expected, 1e-4f);
    EXPECT_NEAR(yaw, expectedYaw, expectedYaw * 0.02f);
    g.input().touchUp(0, {600, 300});
    g.frame(r.dt);
  }
}
