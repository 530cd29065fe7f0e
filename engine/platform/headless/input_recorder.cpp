/*
 * Turns observed input and frame notices into script lines, each handed to the sink at once.
 * Events are stamped with a clock that frameStarts() moves past the coming frame, so input
 * arriving between two such calls carries the start time of the frame that will read it. Frame
 * time and screen size are written only when they differ from the last ones told.
 */
#include "engine/platform/headless/input_recorder.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Text that reads back as the same double, short when it can be: a replay
// feeds each event to the very frame it was recorded for.
void append(std::string& out, double value) {
  char text[32];
  // 0.1 reads back from 15 digits; the sum 0.1 + 0.2 does not and becomes 0.30000000000000004.
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  out += text;
}

// "verb", or "finger N verb" for another finger than 0.
std::string touchEvent(int fingerId, std::string_view verb) {
  std::string event = fingerId == 0 ? "" : "finger " + std::to_string(fingerId) + ' ';
  event += verb;
  return event;
}

}  // namespace

InputRecorder::InputRecorder(Sink sink, int alsoFinger) : sink_(std::move(sink)), alsoFinger_(alsoFinger) {}

void InputRecorder::write(std::string_view event) {
  // The buffer is reused by every line, so the view given to the sink holds only until the next
  // write.
  line_.clear();
  append(line_, clock_);
  line_ += ' ';
  line_ += event;
  line_ += '\n';
  sink_(line_);
}

void InputRecorder::noteFrameTime(double rawSeconds) {
  // The starting value of -1 matches no real frame time, so the first frame writes its `dt`.
  if (rawSeconds == frameSeconds_) return;
  frameSeconds_ = rawSeconds;
  std::string event = "dt ";
  append(event, rawSeconds);
  write(event);
}

void InputRecorder::frameStarts(double rawSeconds) {
  // Noted before the clock moves, so the `dt` line is due at the start of the frame it applies to.
  noteFrameTime(rawSeconds);
  clock_ += rawSeconds;
}

void InputRecorder::frameTimeAtEnd(double rawSeconds) { noteFrameTime(rawSeconds); }

void InputRecorder::screenIs(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  write("screen " + std::to_string(width) + ' ' + std::to_string(height));
}

void InputRecorder::press(std::string_view objectName) { write("press " + std::string(objectName)); }

void InputRecorder::writeAt(int fingerId, std::string_view verb, vec2 p) {
  std::string event = touchEvent(fingerId, verb);
  event += ' ';
  append(event, p.x);
  event += ' ';
  append(event, p.y);
  write(event);
  last_[fingerId] = p;
}

void InputRecorder::touchDown(int fingerId, vec2 p) {
  if (recorded(fingerId)) writeAt(fingerId, "touch", p);
}

void InputRecorder::touchMove(int fingerId, vec2 p) {
  if (recorded(fingerId)) writeAt(fingerId, "move", p);
}

void InputRecorder::touchUp(int fingerId, vec2 p) {
  // A `release` line has no coordinates, so a finger lifted elsewhere needs a move first.
  if (!recorded(fingerId)) return;
  // A script's release ends where the finger last was.
  if (p != last_[fingerId]) touchMove(fingerId, p);
  write(touchEvent(fingerId, "release"));
}

void InputRecorder::touchCancel(int fingerId) {
  if (recorded(fingerId)) write(touchEvent(fingerId, "cancel"));
}

void InputRecorder::keyChange(Key key, bool down) {
  if (key == Key::P) return;
  write("key " + std::string(keyName(key)) + (down ? " down" : " up"));
}

}  // namespace eng
