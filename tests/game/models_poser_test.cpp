// The procedural poser: the animator's state and speed move the limbs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/content/models/character_model.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/runner_poser.h"

namespace {

// Drives a runner model frame by frame and measures how the poser bends it. The fixture adds an
// animator and a poser to the model; a test sets the animator's state and speed, calls frame() to
// advance the clock and run the scene's passes, then reads the joints back. Readings reflect the
// last frame() call, so a changed state needs further frames before it is measured. The last test
// does without the fixture and checks an object that has nothing to pose.
class PoserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.setSystem<eng::AnimSystem>(&anim);
    runner = &models::addModel(scene, models::runnerModel());
    animator = &runner->addComponent<eng::Animator>();
    runner->addComponent<models::RunnerPoser>();
  }

  // The clock moves first so that every pass sees the new time. Animation runs between update and
  // lateUpdate, so late work such as posing sees this frame's animator. At the default step, 60
  // calls make one second.
  void frame(float dt = 1.0f / 60.0f) {
    scene.time().deltaTime = dt;
    scene.time().time += dt;
    scene.startPending();
    scene.update();
    anim.update(scene);
    scene.lateUpdate();
    scene.flushDestroyed();
  }

  // The left thigh's swing in degrees, from where its knee points: forward negative.
  float legSwing() const {
    const eng::vec3 knee = models::findPart(*runner, "LegLeft")->transform().localRotation() * eng::vec3(0, -1, 0);
    // A leg hanging straight down gives atan2(0, 1) = 0, and a knee pointing straight along +z
    // gives atan2(-1, 0) = -90 degrees.
    return std::atan2(-knee.z, -knee.y) * eng::kRad2Deg;
  }
  eng::vec3 worldOf(const char* part) const { return models::findPart(*runner, part)->transform().position(); }

  // Sign changes of the left leg's swing over `seconds`.
  int strides(float seconds) {
    int changes = 0;
    float last = legSwing();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frame();
      const float now = legSwing();
      // Swings within 2 degrees of vertical neither count nor update last, so jitter around zero
      // adds nothing. For 5, 1, -1, -3 only the -3 counts, because last is still 5 by then.
      if ((now > 2.0f && last <= 2.0f) || (now < -2.0f && last >= -2.0f)) ++changes;
      if (std::fabs(now) > 2.0f) last = now;
    }
    return changes;
  }

  eng::Scene scene;
  eng::AnimSystem anim;
  eng::Object* runner = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(PoserTest, IdleKeepsTheLegsStill) {
  animator->setInteger("state", 0);
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    widest = std::max(widest, std::fabs(legSwing()));
  }
  EXPECT_LT(widest, 1.0f);
}

TEST_F(PoserTest, WalkingSwingsTheLegsBothWays) {
  animator->setInteger("state", 1);
  animator->setSpeed(1.5f);
  // Both extremes start at 0, so a leg that swings only one way leaves the other at 0 and fails.
  float lo = 0, hi = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    lo = std::min(lo, legSwing());
    hi = std::max(hi, legSwing());
  }
  EXPECT_LT(lo, -20.0f);
  EXPECT_GT(hi, 20.0f);
}

TEST_F(PoserTest, StrideRateFollowsThePlaybackSpeed) {
  animator->setInteger("state", 1);
  animator->setSpeed(1.0f);
  const int slow = strides(4.0f);
  animator->setSpeed(2.0f);
  const int fast = strides(4.0f);
  EXPECT_GE(slow, 4);
  // Counts are whole strides, hence the wide tolerance: with 4 slow strides, 6 to 10 fast ones
  // pass.
  EXPECT_NEAR(static_cast<float>(fast) / static_cast<float>(slow), 2.0f, 0.5f);
}

TEST_F(PoserTest, WinRaisesTheHandsAboveTheHead) {
  animator->setInteger("state", 5);
  for (int i = 0; i < 60; ++i) frame();
  const float headTop = worldOf("Head").y + 0.4f;
  EXPECT_GT(worldOf("ArmLeft").y, worldOf("Body").y);
  // Arms point up: the hand end of each arm is above the shoulder.
  for (const char* arm : {"ArmLeft", "ArmRight"}) {
    SCOPED_TRACE(arm);
    const eng::Transform& t = models::findPart(*runner, arm)->transform();
    // The sample point lies 0.3 down the arm's own -y, so on a hanging arm it would be below the
    // pivot. At unit scale, a rise of 0.2 needs the arm within about 48 degrees of straight up.
    EXPECT_GT(t.transformPoint({0, -0.3f, 0}).y, t.position().y + 0.2f) << arm;
    EXPECT_GT(t.transformPoint({0, -0.3f, 0}).y, headTop - 0.5f) << arm;
  }
}

TEST_F(PoserTest, SittingLowersTheHipsAndStandingUpRaisesThemAgain) {
  // Read before any frame has run, so this is the height the model was built with.
  const float standing = worldOf("Hips").y;
  animator->setInteger("state", 6);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_LT(worldOf("Hips").y, standing - 0.15f);
  EXPECT_LT(legSwing(), -70.0f);  // thighs forward, onto the seat
  animator->setInteger("state", 7);
  // Even with playback speed at 0 the hips must come back up within 60 frames, so the return can't
  // depend on playback advancing.
  animator->setSpeed(0.0f);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(worldOf("Hips").y, standing, 0.05f);
}

TEST_F(PoserTest, StatesOutsideTheTableIdle) {
  animator->setInteger("state", 42);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_LT(std::fabs(legSwing()), 1.0f);
}

// A poser on an object that is not a character model (no animator, no
// joints) leaves it and its children exactly as they were.
TEST(Poser, WithoutAnAnimatorOrJointsLeavesTheObjectAsItIs) {
  eng::Scene scene;
  eng::Object& bare = scene.create("Bare");
  eng::Object& child = scene.create("Child", &bare.transform());
  // None of these transforms is zero or identity, so a poser that reset them would be noticed.
  bare.transform().setLocalPosition({1, 2, 3});
  bare.transform().setLocalRotation(eng::euler(10, 20, 30));
  child.transform().setLocalPosition({0, 0.5f, 0});
  child.transform().setLocalRotation(eng::euler(-15, 0, 5));
  auto& poser = bare.addComponent<models::RunnerPoser>();
  scene.time().deltaTime = 1.0f / 60.0f;
  scene.startPending();
  for (int i = 0; i < 30; ++i) scene.lateUpdate();
  // snapTo is called directly, outside the frame passes, so it must cope with missing joints as
  // well.
  poser.snapTo(models::RunnerState::Walk, 0.3f);
  EXPECT_TRUE(eng::approxEqual(bare.transform().localPosition(), eng::vec3(1, 2, 3)));
  EXPECT_TRUE(eng::approxEqual(bare.transform().localRotation(), eng::euler(10, 20, 30)));
  EXPECT_TRUE(eng::approxEqual(child.transform().localPosition(), eng::vec3(0, 0.5f, 0)));
  EXPECT_TRUE(eng::approxEqual(child.transform().localRotation(), eng::euler(-15, 0, 5)));
}

}  // namespace
