/*
 * Copies the engine's input events into a text file while a recorder is attached, from a
 * successful open() until close() or destruction.
 */
#include "app/recording.h"

#include <cstdio>

#include "game/autopilot/finger.h"

RunRecording::~RunRecording() { close(); }

bool RunRecording::open(const std::string& path, eng::Engine& engine) {
  file_.open(path, std::ios::binary);
  const eng::Screen& screen = engine.scene().screen();
  file_ << "# tresses recording; replay: tresses --headless --screen " << screen.width << 'x' << screen.height
        << " --input FILE\n";
  // One test covers both a failed open and a failed first write.
  if (!file_) {
    std::fprintf(stderr, "tresses: cannot write the recording to %s\n", path.c_str());
    return false;
  }
  path_ = path;
  engine_ = &engine;
  recorder_ = std::make_unique<eng::InputRecorder>([this](std::string_view line) { file_ << line; }, pilot::kAutopilotFinger);
  engine.input().setObserver(recorder_.get());
  return true;
}

bool RunRecording::close() {
  if (!recorder_) return true;
  // Detached before the recorder is freed, or the input would keep a dangling pointer. A second
  // close() does nothing.
  engine_->input().setObserver(nullptr);
  recorder_.reset();
  if (!file_.flush()) {
    std::fprintf(stderr, "tresses: cannot write the recording to %s\n", path_.c_str());
    return false;
  }
  return true;
}
