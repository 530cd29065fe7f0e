// The web build's frame pacing: which animation frames run a game frame.
#include "engine/platform/web/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Paced {
  int frames = 0;
  double gameSeconds = 0.0;  // sum of the frame times handed to the game
  std::vector<double> times;
};

// `seconds` of animation frames at `hz`, each `jitter(i)` seconds off the beat.
template <class Jitter>
Paced animate(eng::FramePacer& pacer, double hz, double seconds, int target, Jitter jitter, double start = 0.0) {
  Paced run;
  const int ticks = static_cast<int>(std::lround(seconds * hz));
  for (int i = 0; i < ticks; ++i) {
    const double dt = pacer.tick(start + i / hz + jitter(i), target);
    if (dt < 0.0) continue;
    ++run.frames;
    run.gameSeconds += dt;
    run.times.push_back(dt);
  }
  return run;
}
Paced animate(eng::FramePacer& pacer, double hz, double seconds, int target, double start = 0.0) {
  return animate(pacer, hz, seconds, target, [](int) { return 0.0; }, start);
}

TEST(FramePacer, GameFramesComeAtTheTargetRateOnAnyDisplay) {
  struct Case {
    double hz;
    int target;
    double expectedRate;
  } cases[] = {
      {60, 60, 60}, {90, 60, 60}, {120, 60, 60}, {144, 60, 60}, {165, 60, 60},
      {30, 60, 30},    // a display slower than the target gives every frame it has
      {120, -1, 120},  // no target: every animation frame
      {144, 30, 30},
  };
  for (const Case& c : cases) {
    eng::FramePacer pacer;
    const Paced run = animate(pacer, c.hz, 10.0, c.target);
    EXPECT_NEAR(run.frames / 10.0, c.expectedRate, c.expectedRate * 0.02) << c.hz << " Hz, target " << c.target;
    // Frame times add up to the wall time: nothing is lost or invented.
    EXPECT_NEAR(run.gameSeconds, 10.0, 0.05) << c.hz << " Hz, target " << c.target;
  }
}

TEST(FramePacer, JitterOnA60HzDisplayDropsNoFrames) {
  eng::FramePacer pacer;
  // Frames arrive up to 2 ms early or late, alternately.
  const Paced run = animate(pacer, 60.0, 10.0, 60, [](int i) { return (i % 2 ? 2e-3 : -2e-3); });
  EXPECT_EQ(run.frames, 600);
}

TEST(FramePacer, AStallIsNotFollowedByABurstOfFrames) {
  eng::FramePacer pacer;
  animate(pacer, 120.0, 1.0, 60);
  // One second without animation frames (a long GC, a busy main thread).
  const double resume = 2.0;
  const Paced after = animate(pacer, 120.0, 0.25, 60, resume);  // 30 animation frames
  EXPECT_LE(after.frames, 17);
  EXPECT_GT(after.times.front(), 1.0) << "the stall itself is one long frame";
}

TEST(FramePacer, StartAndRestartRunNominalFramesOverTheirOneOffCosts) {
  eng::FramePacer pacer;
  // The first frame compiled every shader and took half a second.
  EXPECT_DOUBLE_EQ(pacer.tick(10.0, 60), eng::FramePacer::kNominalFrame);
  EXPECT_DOUBLE_EQ(pacer.tick(10.5, 60), eng::FramePacer::kNominalFrame);
  EXPECT_NEAR(pacer.tick(10.5 + 1.0 / 60.0, 60), 1.0 / 60.0, 1e-9);
  animate(pacer, 60.0, 1.0, 60, 11.0);
  pacer.restart();  // the page was hidden for a minute
  EXPECT_DOUBLE_EQ(pacer.tick(71.0, 60), eng::FramePacer::kNominalFrame);
  EXPECT_DOUBLE_EQ(pacer.tick(71.2, 60), eng::FramePacer::kNominalFrame);
  EXPECT_NEAR(pacer.tick(71.2 + 1.0 / 60.0, 60), 1.0 / 60.0, 1e-9);
}

}  // namespace
