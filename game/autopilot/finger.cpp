#include "game/autopilot/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"  // eng::Screen
#include "engine/input/input.h"

namespace pilot {
namespace {

// A finger of its own, so a person's finger (0 for a mouse, the first
// touch on a phone) still reaches the buttons while it plays.
constexpr int kFinger = kAutopilotFinger;
// First guesses, as fractions of the screen width for the whole track (2.4
// across): a full-width drag crosses it while running; a chair wants more.
constexpr float kFirstGuess[] = {2.4f, 0.3f};
constexpr float kLearnRate[] = {0.3f, 0.1f};
constexpr float kCloseIn60th = 0.5f;      // part of the gap closed in a 60th of a second
constexpr float kMaxDragPerSecond = 3.0f;  // screen widths: a quick but human swipe
constexpr float kEdge = 0.08f;             // keeps the finger this far inside the screen
constexpr float kHomeHeight = 0.3f;        // where the finger rests, up from the bottom
constexpr float kClamped = 1.1f;           // beyond this she may be held by the strafe limit

eng::vec2 home(const eng::Screen& s) {
  return {0.5f * static_cast<float>(s.width), kHomeHeight * static_cast<float>(s.height)};
}

}  // namespace

void Finger::touch(eng::Input& input, eng::vec2 at) {
  input.touchDown(kFinger, at);
  down_ = true;
  at_ = at;
  lastDrag_ = 0.0f;
}

void Finger::beginFrame(eng::Input& input) {
  if (!tapping_) return;
  input.touchUp(kFinger, at_);
  tapping_ = false;
  down_ = false;
}

void Finger::hold(eng::Input& input, const eng::Screen& screen) {
  if (!down_) touch(input, home(screen));
}

void Finger::lift(eng::Input& input) {
  if (down_ && !tapping_) input.touchUp(kFinger, at_);
  down_ = false;
  tapping_ = false;
  lastDrag_ = 0.0f;
}

void Finger::tap(eng::Input& input, eng::vec2 at) {
  lift(input);
  touch(input, at);
  tapping_ = true;
}

void Finger::steer(eng::Input& input, const eng::Screen& screen, float observedZ, float targetZ, Steering mode,
                   float dt) {
  const float width = static_cast<float>(screen.width);
  const int m = static_cast<int>(mode);
  float& gain = unitsPerPixel_[m];
  if (gain <= 0.0f) gain = kFirstGuess[m] / width;
  if (!down_) {
    touch(input, home(screen));  // a touch that begins does not steer yet
    lastZ_ = observedZ;
    lastMode_ = mode;
    return;
  }

  // Learn from how far she moved after the last drag.
  if (mode == lastMode_ && std::fabs(lastDrag_) >= 2.0f && std::fabs(observedZ) < kClamped) {
    const float seen = -(observedZ - lastZ_) / lastDrag_;
    if (seen > gain * 0.05f && seen < gain * 20.0f) gain += (seen - gain) * kLearnRate[m];
  }
  lastZ_ = observedZ;
  lastMode_ = mode;

  const float frames = std::max(dt, 0.0f) * 60.0f;
  const float close = 1.0f - std::pow(1.0f - kCloseIn60th, frames);
  const float most = kMaxDragPerSecond * width * std::max(dt, 0.0f);
  const float want = -(targetZ - observedZ) * close / gain;
  float drag = std::clamp(want, -most, most);
  const float x = at_.x + drag;
  if (x < kEdge * width || x > (1.0f - kEdge) * width) {
    if (mode == Steering::Running) {
      lift(input);  // put it back in the middle next frame
      return;
    }
    drag = std::clamp(x, kEdge * width, (1.0f - kEdge) * width) - at_.x;
  }
  if (std::fabs(drag) < 0.5f) {
    lastDrag_ = 0.0f;
    return;
  }
  at_.x += drag;
  input.touchMove(kFinger, at_);
  lastDrag_ = drag;
}

}  // namespace pilot
