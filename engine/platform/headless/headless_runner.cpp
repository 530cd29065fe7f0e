#include "engine/platform/headless/headless_runner.h"


#include "engine/core/log.h"

namespace eng {
namespace {
constexpr int kScriptFinger = 0;
constexpr double kSlack = 1e-9;
}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine, std::vector<ScriptEvent> events, double frameSeconds)
    : engine_(engine), events_(std::move(events)), frameSeconds_(frameSeconds) {}

void HeadlessRunner::feed(double now) {
  Input& in = engine_.input();
  if (releaseTap_) {
    in.touchUp(kScriptFinger, tapPosition_);
    releaseTap_ = false;
  }
  for (; next_ < events_.size() && events_[next_].time <= now + kSlack; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::Touch:
        in.touchDown(kScriptFinger, e.position);
        lastPosition_ = e.position;
        break;
      case ScriptEvent::Kind::Move:
        in.touchMove(kScriptFinger, e.position);
        lastPosition_ = e.position;
        break;
      case ScriptEvent::Kind::Release:
        in.touchUp(kScriptFinger, lastPosition_);
        break;
      case ScriptEvent::Kind::Cancel:
        in.touchCancel(kScriptFinger);
        break;
      case ScriptEvent::Kind::Tap:
        in.touchDown(kScriptFinger, e.position);
        tapPosition_ = lastPosition_ = e.position;
        releaseTap_ = true;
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
        const Scene::Current in(engine_.scene());
        if (!engine_.ui().press(engine_.scene(), e.name)) {
          logLine("input script line " + std::to_string(e.line) + ": nothing to press named '" + e.name + "'");
        }
        break;
      }
      case ScriptEvent::Kind::FrameTime:
        frameSeconds_ = e.frameSeconds;
        break;
    }
  }
}

void HeadlessRunner::step() {
  feed(clock_);
  if (recorder_) recorder_->frameStarts(frameSeconds_);
  engine_.frame(frameSeconds_);
  clock_ += frameSeconds_;
  ++frames_;
  if (afterFrame_) afterFrame_(engine_);
}

double HeadlessRunner::nextFrameSeconds() const {
  double seconds = frameSeconds_;
  for (std::size_t i = next_; i < events_.size() && events_[i].time <= clock_ + kSlack; ++i) {
    if (events_[i].kind == ScriptEvent::Kind::FrameTime) seconds = events_[i].frameSeconds;
  }
  return seconds;
}

bool HeadlessRunner::runFor(double seconds, const std::function<bool()>& stop) {
  const double end = clock_ + seconds;
  while (clock_ + 0.5 * nextFrameSeconds() <= end + kSlack) {
    if (stop && stop()) return false;
    step();
  }
  return true;
}

}  // namespace eng
