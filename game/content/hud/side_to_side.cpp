/*
 * Sets the local x from the unscaled clock on each update, so no position error builds up between
 * frames.
 */
#include "game/content/hud/side_to_side.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace hud {

void SideToSide::update() {
  if (!(period > 0.0f)) return;
  // Wrapped in double before narrowing, so the sweep stays smooth at large clock values.
  const double phase = std::fmod(time().unscaledTime, static_cast<double>(period)) / period;
  const float x = reach * std::sin(6.2831855f * static_cast<float>(phase));
  transform().setLocalPosition({x, 0.0f, 0.0f});
}

}  // namespace hud
