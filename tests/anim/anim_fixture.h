// A scene with an AnimSystem, driven by hand the way the frame loop does:
// start, update, then clips, animators and particles, then destroy.
#pragma once

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/scene.h"

struct AnimFixture {
  eng::AnimSystem anim;  // before the scene: the scene goes first
  eng::Scene scene;

  AnimFixture() { scene.setSystem<eng::AnimSystem>(&anim); }

  void step(float dt, float timeScale = 1.0f) {
    eng::Time& t = scene.time();
    t.timeScale = timeScale;
    t.advance(dt);
    scene.startPending();
    scene.update();
    anim.update(scene);
    scene.flushDestroyed();
  }
  // Enough steps of dt to cover `seconds` (rounding up).
  void run(float seconds, float dt = 1.0f / 60.0f, float timeScale = 1.0f) {
    const int steps = static_cast<int>(std::ceil(seconds / dt - 1e-3f));
    for (int i = 0; i < steps; ++i) step(dt, timeScale);
  }
};
