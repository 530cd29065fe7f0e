// InputRecorder: writes what a player does as an input script (see
// input_script.h), so a run can be replayed headless to the same end.
//
// It observes the engine's Input (every touch and key handed over by the
// platform or by a computer player) and is told when each frame starts and
// how long it is: an event is stamped with the start time of the frame that
// will read it, and a change of frame time becomes a `dt` line (a change of
// screen size a `screen` line). Finger 0 (a mouse, a phone's first finger)
// is recorded, and so is the `alsoFinger` given (a computer player's), as
// `finger N` lines of its own id, so a person's touches and the computer's
// replay apart; P, the autopilot's switch, is left out, since the
// autopilot's own touches are recorded. UI presses by name (from a script)
// are recorded too. Each line goes to the sink as it is made.
//
//     InputRecorder recorder([&](std::string_view line) { file << line; }, pilot::kAutopilotFinger);
//     engine.input().setObserver(&recorder);
//     ... each frame:  recorder.screenIs(w, h); recorder.frameStarts(dt); engine.frame(dt);
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace eng {

class InputRecorder final : public InputObserver {
 public:
  using Sink = std::function<void(std::string_view line)>;
  explicit InputRecorder(Sink sink, int alsoFinger = -1);

  // Call right before Engine::frame(rawSeconds), with the same value.
  void frameStarts(double rawSeconds);
  // The screen the next frame is drawn for, told before frameStarts(): its
  // first size and every change become `screen` lines (a window resized).
  void screenIs(int width, int height);
  // The frame time the next frame would run with, when a run ends before it:
  // a replay needs it to end at the same frame.
  void frameTimeAtEnd(double rawSeconds);
  void press(std::string_view objectName);
  // Frame time recorded so far: where the next frame starts.
  double seconds() const { return clock_; }

  void touchDown(int fingerId, vec2 pixels) override;
  void touchMove(int fingerId, vec2 pixels) override;
  void touchUp(int fingerId, vec2 pixels) override;
  void touchCancel(int fingerId) override;
  void keyChange(Key key, bool down) override;

 private:
  void write(std::string_view event);
  void noteFrameTime(double rawSeconds);
  void writeAt(int fingerId, std::string_view verb, vec2 pixels);

  bool recorded(int fingerId) const { return fingerId == 0 || fingerId == alsoFinger_; }

  Sink sink_;
  int alsoFinger_;
  double clock_ = 0.0;       // start of the frame that reads the next event
  double frameSeconds_ = -1.0;
  std::map<int, vec2> last_;  // where each finger last was
  int width_ = 0;            // the screen's size told last
  int height_ = 0;
  std::string line_;
};

}  // namespace eng
