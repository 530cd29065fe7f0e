// A scene and a Tweens pool driven by hand: each step advances the clocks
// as the frame loop does, runs the tweens, then frees what was destroyed.
#pragma once

#include <cmath>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

struct TweenFixture {
  eng::Scene scene;
  eng::Tweens tweens;

  void step(float dt, float timeScale = 1.0f) {
    eng::Time& t = scene.time();
    t.timeScale = timeScale;
    t.advance(dt);
    tweens.update(t);
    scene.flushDestroyed();
  }
  // Enough steps of dt to cover `seconds` (rounding up).
  void run(float seconds, float dt = 1.0f / 60.0f, float timeScale = 1.0f) {
    const int steps = static_cast<int>(std::ceil(seconds / dt - 1e-3f));
    for (int i = 0; i < steps; ++i) step(dt, timeScale);
  }
};
