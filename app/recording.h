// `--record FILE` for the native front ends: the file, and an input
// recorder watching the engine's input, from open() until the end of the
// run. The file starts with a comment naming the screen size, since a
// replay needs the same one (`--screen WxH`) to put touches where they were.
//
//     RunRecording recording;
//     if (!recording.open(path, engine)) return 1;
//     ... recording.recorder()->frameStarts(dt); engine.frame(dt); ...
//     if (!recording.close()) return 1;
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/headless/input_recorder.h"
#include "engine/runtime/engine.h"

class RunRecording {
 public:
  RunRecording() = default;
  RunRecording(const RunRecording&) = delete;
  RunRecording& operator=(const RunRecording&) = delete;
  ~RunRecording();

  // False, having said why on stderr, when the file cannot be written.
  bool open(const std::string& path, eng::Engine& engine);
  // Null when nothing is recorded.
  eng::InputRecorder* recorder() { return recorder_.get(); }
  // Stops recording and writes the rest out; false (said on stderr) when it could not.
  bool close();

 private:
  std::string path_;
  std::ofstream file_;
  eng::Engine* engine_ = nullptr;
  std::unique_ptr<eng::InputRecorder> recorder_;
};
