// FramePacer: which animation frames of the browser run a game frame.
//
// The browser calls back at the display's rate (60, 90, 120, 144 Hz...).
// The game may ask for a frame rate (Time::targetFrameRate, -1 for "every
// display frame"); its motion eases per frame, so a 120 Hz phone must not
// run it twice as often as a 60 Hz one. tick() is given the time of each
// animation frame and answers the seconds of the game frame to run now, or
// a negative number to skip it. Time accrues per animation frame and each
// game frame spends one interval, so a 90 Hz display runs two game frames
// out of three (60 on average); a cap keeps a stall from being followed by
// a run of catch-up frames. The first two ticks, and the first two after
// restart() (page shown again), run one nominal 1/60 s frame each: the first
// has no previous frame, and the second would otherwise count the first
// one's one-off cost (shader compiles, uploads: a third of a second in a
// phone browser) as game time. Pure arithmetic, header-only, so it is
// tested natively.
//
//     eng::FramePacer pacer;
//     const double dt = pacer.tick(millis / 1000.0, scene.time().targetFrameRate);
//     if (dt >= 0) engine.frame(dt);
#pragma once

#include <algorithm>

namespace eng {

class FramePacer {
 public:
  static constexpr double kNominalFrame = 1.0 / 60.0;
  // Animation frames jitter by a few milliseconds; without slack a 60 Hz
  // display would drop every frame that came a hair early. A frame run
  // early borrows from the next one, so the average rate stays exact.
  static constexpr double kSlackOfInterval = 0.25;

  double tick(double now, int targetFrameRate) {
    if (warmup_ > 0) {
      --warmup_;
      lastTick_ = lastFrame_ = now;
      budget_ = 0.0;
      return kNominalFrame;
    }
    const double elapsed = std::max(0.0, now - lastTick_);
    lastTick_ = now;
    if (targetFrameRate > 0) {
      const double interval = 1.0 / targetFrameRate;
      budget_ = std::min(budget_ + elapsed, 1.5 * interval);
      if (budget_ + kSlackOfInterval * interval < interval) return -1.0;
      budget_ -= interval;
    }
    const double since = std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    return since;
  }

  void restart() { warmup_ = kWarmupFrames; }

 private:
  static constexpr int kWarmupFrames = 2;
  int warmup_ = kWarmupFrames;  // nominal frames still to run
  double lastTick_ = 0.0;   // seconds of the last animation frame
  double lastFrame_ = 0.0;  // seconds of the last game frame
  double budget_ = 0.0;     // time accrued toward the next paced frame; < 0 while borrowed
};

}  // namespace eng
