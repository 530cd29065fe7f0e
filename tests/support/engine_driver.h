// Drives an engine frame by frame for component and game tests: fixtures
// derive from it and say which engine they run.
#pragma once

#include "engine/runtime/engine.h"

namespace testsupport {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

class EngineDriver {
 public:
  virtual ~EngineDriver() = default;

  double now() const { return driven().scene().time().time; }
  void frame(double seconds = kFrameSeconds) { driven().frame(seconds); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs whole frames until `seconds` more game time has passed.
  void run(double seconds) {
    const double end = now() + seconds - 1e-6;
    while (now() < end) frame();
  }
  // Runs frames until `done` holds (at most `limit` seconds); true if it did.
  template <class F>
  bool runUntil(F done, double limit = 30.0) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end) return false;
      frame();
    }
    return true;
  }

 protected:
  virtual eng::Engine& driven() const = 0;
};

}  // namespace testsupport
