// Time: the clocks of one frame, written by the frame loop only.
//
// deltaTime = min(raw frame time, maximumDeltaTime) * timeScale. `time` is
// game time (sum of deltaTime), `unscaledTime` the sum of unscaled frame
// times, `realtimeSinceStartup` the wall clock (headless: equal to
// unscaledTime, so runs are repeatable). Physics steps use fixedDeltaTime of
// game time.
#pragma once

#include <chrono>

namespace eng {

struct Time {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  long frameCount = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = -1;  // -1: the platform's default pacing
  // Wall-clock seconds the last frame's work took, from its input to the end
  // of its present (not the wait for the display); 0 before the first. For
  // work that sizes itself to what a frame leaves over.
  double lastFrameWorkSeconds = 0.0;
  // When this frame's work began (wall clock): with the above, what such
  // work knows of how much of this frame is gone already.
  std::chrono::steady_clock::time_point frameStarted{};

  // Current time of the given clock (see eng::Clock).
  double now(bool real) const { return real ? unscaledTime : time; }

  // Moves the clocks on by one frame of `frameSeconds` (already limited to
  // maximumDeltaTime by the caller), scaled by timeScale for game time.
  void advance(float frameSeconds) {
    unscaledDeltaTime = frameSeconds;
    deltaTime = frameSeconds * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
  }
};

// The edges of a screen that its display covers or rounds off (a notch, the
// corners, a home bar), in pixels from each side; zero on a plain screen.
struct SafeInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
};

// Screen size in pixels, as the platform reports it.
struct Screen {
  int width = 1080;
  int height = 1920;
  float dpi = 160.0f;
  SafeInsets safeInsets;  // what HUDs keep out of
};

}  // namespace eng
