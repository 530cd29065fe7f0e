/*
 * Checks the integer parameters and the two clocks of an Animator stepped through AnimFixture.
 * Setting "state" to a new value restarts both clocks at once, without waiting for a step.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/anim/anim_fixture.h"

using namespace eng;

TEST(Animator, StateClocksRestartOnANewStateAndFollowTheSpeed) {
  AnimFixture f;
  auto& a = f.scene.create("Player").addComponent<Animator>();
  EXPECT_EQ(a.state(), 0);
  EXPECT_EQ(a.getInteger("state"), 0);
  a.setInteger("state", 1);
  a.setSpeed(2.0f);
  f.run(0.5f, 0.1f);
  // Five steps of 0.1 give 0.5 s in the state; only the playback clock is scaled by the speed, 0.5
  // * 2 = 1.
  EXPECT_NEAR(a.stateTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(a.playbackTime(), 1.0f, 1e-5f);

  a.setInteger("state", 1);  // same value: no restart
  EXPECT_NEAR(a.stateTime(), 0.5f, 1e-5f);
  a.setInteger("state", 6);  // sitdown
  EXPECT_EQ(a.getInteger("state"), 6);
  EXPECT_EQ(a.stateTime(), 0.0f);
  a.setSpeed(0.5f);
  f.run(0.2f, 0.1f);
  EXPECT_NEAR(a.playbackTime(), 0.1f, 1e-5f);

  f.run(0.3f, 0.1f, /*timeScale=*/0.0f);  // game time: paused
  EXPECT_NEAR(a.stateTime(), 0.2f, 1e-5f);
}

TEST(Animator, OtherParametersAndBadSpeeds) {
  AnimFixture f;
  auto& a = f.scene.create("Bot").addComponent<Animator>();
  EXPECT_EQ(a.getInteger("mood"), 0);
  a.setInteger("mood", 3);
  a.setInteger("mood", 4);
  EXPECT_EQ(a.getInteger("mood"), 4);
  EXPECT_EQ(a.state(), 0);

  a.setSpeed(1.5f);
  startLogCapture();
  // A speed that is not finite is logged and dropped, so the last good one stays.
  a.setSpeed(NAN);
  a.setSpeed(INFINITY);
  EXPECT_EQ(capturedLog().size(), 2u);
  stopLogCapture();
  EXPECT_EQ(a.speed(), 1.5f);
}
