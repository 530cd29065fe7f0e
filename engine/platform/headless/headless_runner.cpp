/*
 * Plays a time-sorted list of script events into an engine, frame by frame, on a clock that is the
 * sum of the frame times run. Each step first feeds the events due at the current clock, then
 * tells the recorder the screen size and frame time, then runs the engine's frame and moves the
 * clock on. The recorder must hear of the frame after the feeding, so that presses are stamped
 * with this frame's start and a changed frame time is noted.
 */
#include "engine/platform/headless/headless_runner.h"

#include "engine/core/log.h"

namespace eng {
namespace {
// Summing frame times drifts by rounding; this tolerance in seconds keeps an event from slipping a
// frame late.
constexpr double kSlack = 1e-9;
}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine, std::vector<ScriptEvent> events, double frameSeconds)
    : engine_(engine), events_(std::move(events)), frameSeconds_(frameSeconds) {}

void HeadlessRunner::feed(double now) {
  Input& in = engine_.input();
  // Last frame's taps end before new events are fed, so a finger can be tapped again in the very
  // next frame.
  for (const auto& [finger, at] : tapsToRelease_) in.touchUp(finger, at);
  tapsToRelease_.clear();
  for (; next_ < events_.size() && events_[next_].time <= now + kSlack; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::Touch:
        in.touchDown(e.finger, e.position);
        lastPositions_[e.finger] = e.position;
        break;
      case ScriptEvent::Kind::Move:
        in.touchMove(e.finger, e.position);
        lastPositions_[e.finger] = e.position;
        break;
      case ScriptEvent::Kind::Release:
        in.touchUp(e.finger, lastPositions_[e.finger]);
        break;
      case ScriptEvent::Kind::Cancel:
        in.touchCancel(e.finger);
        break;
      case ScriptEvent::Kind::Tap:
        in.touchDown(e.finger, e.position);
        lastPositions_[e.finger] = e.position;
        // Held until the next call, so the engine runs one frame with the finger down.
        tapsToRelease_[e.finger] = e.position;
        break;
      case ScriptEvent::Kind::Key:
        if (e.down) {
          in.pressKey(e.key);
        } else {
          in.releaseKey(e.key);
        }
        break;
      case ScriptEvent::Kind::Press: {
        if (recorder_) recorder_->press(e.name);
        // Its listeners act on the game, as a touch's do inside a frame.
        const Scene::Current current(engine_.scene());
        if (!engine_.ui().press(engine_.scene(), e.name)) {
          logLine("input script line " + std::to_string(e.line) + ": nothing to press named '" + e.name + "'");
        }
        break;
      }
      case ScriptEvent::Kind::FrameTime:
        frameSeconds_ = e.frameSeconds;
        break;
      case ScriptEvent::Kind::Screen:
        engine_.setScreenSize(e.width, e.height);
        break;
    }
  }
}

void HeadlessRunner::step() {
  feed(clock_);
  if (recorder_) {
    const Screen& screen = engine_.scene().screen();
    recorder_->screenIs(screen.width, screen.height);
    recorder_->frameStarts(frameSeconds_);
  }
  engine_.frame(frameSeconds_);
  clock_ += frameSeconds_;
  ++frames_;
  if (afterFrame_) afterFrame_(engine_);
}

double HeadlessRunner::nextFrameSeconds() const {
  double seconds = frameSeconds_;
  // Looks ahead without consuming: next_ stays put, and the last due change wins, as it would in
  // feed().
  for (std::size_t i = next_; i < events_.size() && events_[i].time <= clock_ + kSlack; ++i) {
    if (events_[i].kind == ScriptEvent::Kind::FrameTime) seconds = events_[i].frameSeconds;
  }
  return seconds;
}

bool HeadlessRunner::runFor(double seconds, const std::function<bool()>& stop) {
  const double end = clock_ + seconds;
  // Another frame runs only if at least half of it fits. For 0.25 s at 0.1 s a frame, the third
  // starts at 0.2, and 0.2 + 0.05 still reaches 0.25, so three run.
  while (clock_ + 0.5 * nextFrameSeconds() <= end + kSlack) {
    if (stop && stop()) return false;
    step();
  }
  // A frame time changed by an event due now decided that the run ends here;
  // the recording must say so, or its replay would run on at the old one.
  if (recorder_) recorder_->frameTimeAtEnd(nextFrameSeconds());
  return true;
}

}  // namespace eng
