// `--record FILE` for the native front ends: an input recorder watching the
// engine's input from start() until the end of the run, when the file is
// written whole (a kill or a full disk never leaves half of one). Its first
// line is the command that replays it to the same report: the screen size,
// the run's length and every option that shapes the game.
//
//     RunRecording recording(engine);
//     recording.start(path, options);
//     headless: runner.setRecorder(recording.recorder());   // the runner tells it of each frame
//     window, each frame: engine.frame(recording.frameStarts(now - last));
//     if (!recording.close()) code = 1;
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/platform/headless/input_recorder.h"
#include "engine/runtime/engine.h"

class RunRecording {
 public:
  explicit RunRecording(eng::Engine& engine);
  RunRecording(const RunRecording&) = delete;
  RunRecording& operator=(const RunRecording&) = delete;
  ~RunRecording();

  void start(const std::string& path, const Options& options);
  // Null when nothing is recorded.
  eng::InputRecorder* recorder() { return recorder_.get(); }
  // A window's frame of `wallSeconds`, as the game's clock counts it: a stall
  // (a suspended laptop, a debugger) is cut to the longest frame it takes, and
  // recorded so, or its replay would run a frame the game never ran. Call
  // right before Engine::frame(), with the value returned.
  double frameStarts(double wallSeconds);
  // Stops recording and writes the file; false (said on stderr) when it could not.
  bool close();

 private:
  std::string path_;
  std::string options_;  // of the replay, but for --seconds
  std::string text_;
  eng::Engine& engine_;
  std::unique_ptr<eng::InputRecorder> recorder_;
};
