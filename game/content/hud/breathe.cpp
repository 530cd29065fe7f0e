/*
 * Computes the scale directly from the unscaled clock, so no error builds up and objects with
 * equal periods pulse in step.
 */
#include "game/content/hud/breathe.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace hud {

void Breathe::update() {
  if (!(period > 0.0f)) return;
  const double phase = std::fmod(time().unscaledTime, static_cast<double>(period)) / period;
  // Rises smoothly from 1 at phase 0 to 1 + amount at phase 0.5, so 1.05 by default, and back.
  const float s = 1.0f + amount * 0.5f * (1.0f - std::cos(6.2831855f * static_cast<float>(phase)));
  transform().setLocalScale(eng::vec3(s));
}

}  // namespace hud
