// HeadlessRunner: drives an Engine with a fixed frame time (changed by the
// script's `dt` events) and a scripted input source, without a window — the front end of tests, benchmarks,
// replays and bots. The game is the same; only presenting is skipped (a
// presenter can still be set for screenshots).
//
//     HeadlessRunner runner(engine, events, 1.0 / 60.0);
//     runner.runFor(2.0);   // 120 frames
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/platform/headless/input_recorder.h"
#include "engine/platform/headless/input_script.h"
#include "engine/runtime/engine.h"

namespace eng {

class HeadlessRunner {
 public:
  HeadlessRunner(Engine& engine, std::vector<ScriptEvent> events, double frameSeconds);

  // Runs one frame, feeding the script events that are due at its start.
  void step();
  // Runs whole frames for `seconds` more of frame time (to the nearest frame);
  // false when `stop` (asked before each frame) ended the run early.
  bool runFor(double seconds, const std::function<bool()>& stop = {});
  // Called after each frame (screenshots at a given time, probes in tests).
  void setAfterFrame(std::function<void(Engine&)> hook) { afterFrame_ = std::move(hook); }
  // Told of every frame and scripted press; not owned, null for none. Also
  // register it as the engine input's observer to record touches and keys.
  void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  long frames() const { return frames_; }
  // Frame time run so far: the clock script events are timed by.
  double scriptTime() const { return clock_; }

 private:
  void feed(double now);
  // The frame time of the next frame, `dt` events due by then included.
  double nextFrameSeconds() const;

  Engine& engine_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  double frameSeconds_;  // changed by `dt` events
  double clock_ = 0.0;
  long frames_ = 0;
  std::map<int, vec2> tapsToRelease_;  // by finger: where it tapped last frame
  std::map<int, vec2> lastPositions_;  // by finger
  std::function<void(Engine&)> afterFrame_;
  InputRecorder* recorder_ = nullptr;
};

}  // namespace eng
