// HeadlessRunner: drives an Engine with a fixed frame time and a scripted
// input source, without a window — the front end of tests, benchmarks,
// replays and bots. The game is the same; only presenting is skipped (a
// presenter can still be set for screenshots).
//
//     HeadlessRunner runner(engine, events, 1.0 / 60.0);
//     runner.runFor(2.0);   // 120 frames
#pragma once

#include <functional>
#include <vector>

#include "engine/platform/headless/input_script.h"
#include "engine/runtime/engine.h"

namespace eng {

class HeadlessRunner {
 public:
  HeadlessRunner(Engine& engine, std::vector<ScriptEvent> events, double frameSeconds);

  // Runs one frame, feeding the script events that are due at its start.
  void step();
  // Runs whole frames until `seconds` of frame time have passed in total.
  void runFor(double seconds);
  // Called after each frame (screenshots at a given time, probes in tests).
  void setAfterFrame(std::function<void(Engine&)> hook) { afterFrame_ = std::move(hook); }

  long frames() const { return frames_; }
  double scriptTime() const { return static_cast<double>(frames_) * frameSeconds_; }

 private:
  void feed(double now);

  Engine& engine_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  double frameSeconds_;
  long frames_ = 0;
  bool releaseTap_ = false;
  vec2 tapPosition_{0.0f};
  vec2 lastPosition_{0.0f};
  std::function<void(Engine&)> afterFrame_;
};

}  // namespace eng
