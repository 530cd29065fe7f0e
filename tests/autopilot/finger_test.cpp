// The autopilot's finger closes on a target lane whatever a drag does to the
// runner: it learns the response from what it sees, so a change in how
// steering is scaled (per frame time, per screen width) does not break it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/autopilot/finger.h"

namespace {

// A runner steered by finger 0: a drag of a whole screen width moves her
// `unitsPerScreen` to her right (world -z), within the strafe limit.
struct SteeredRunner {
  float unitsPerScreen;
  float strafe = 0.0f;
  float z() const { return -strafe; }
  void read(const eng::Input& input, float width) {
    if (input.touchCount() == 0 || input.touch(0).phase != eng::TouchPhase::Moved) return;
    strafe = std::clamp(strafe + unitsPerScreen * input.touch(0).deltaPosition.x / width, -1.2f, 1.2f);
  }
};

}  // namespace

TEST(AutopilotFinger, ClosesOnTheTargetWhateverADragMovesHer) {
  struct Row {
    const char* name;
    float unitsPerScreen;
    float dt;
  };
  // 187.5 x the frame time per screen width is how a drag steers her at 60
  // and at 30 frames a second; the others are steering scaled otherwise.
  const Row rows[] = {{"frame-time steering at 60 fps", 187.5f / 60.0f, 1.0f / 60.0f},
                      {"frame-time steering at 30 fps", 187.5f / 30.0f, 1.0f / 30.0f},
                      {"frame-time steering at 144 fps", 187.5f / 144.0f, 1.0f / 144.0f},
                      {"a full-width drag crosses the track", 2.4f, 1.0f / 60.0f},
                      {"very sensitive steering", 12.0f, 1.0f / 60.0f},
                      {"sluggish steering", 0.8f, 1.0f / 60.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::Input input;
    const eng::Screen screen{.width = 1080, .height = 1920};
    pilot::Finger finger;
    SteeredRunner runner{row.unitsPerScreen};
    const float targets[] = {0.8f, -1.0f, 0.1f};
    for (const float target : targets) {
      // As long to get there whatever the frame rate: 2 seconds each.
      const int frames = static_cast<int>(std::lround(2.0f / row.dt));
      for (int frame = 0; frame < frames; ++frame) {
        input.beginFrame();
        runner.read(input, static_cast<float>(screen.width));
        finger.beginFrame(input);
        finger.steer(input, screen, runner.z(), target, pilot::Steering::Running, row.dt);
      }
      EXPECT_NEAR(runner.z(), target, 0.03f) << "target " << target;
    }
  }
}

TEST(AutopilotFinger, TapsDownAndUpAndHoldsWithoutMoving) {
  eng::Input input;
  const eng::Screen screen{.width = 1080, .height = 1920};
  pilot::Finger finger;
  finger.tap(input, {100.0f, 200.0f});
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, eng::vec2(100.0f, 200.0f));
  finger.beginFrame(input);
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Ended);
  EXPECT_FALSE(finger.isDown());

  finger.hold(input, screen);
  for (int frame = 0; frame < 10; ++frame) {
    input.beginFrame();
    finger.beginFrame(input);
    finger.hold(input, screen);
  }
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Stationary);
  finger.lift(input);
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Ended);
}
