// Easing curves for tweens: map the linear progress t in [0, 1] of a tween
// (or of one segment of a punch or a shake) to the fraction of the way
// covered. Pure functions, no state.
//
// The engine's tweens use easeOutQuad by default: quick at the start,
// settling gently, the usual feel of a UI scale-down or a punch. Punches
// and shakes ease each segment between two waypoints the same way.
//
//     float f = eng::easeOutQuad(elapsed / duration);
//     scale = eng::lerp(from, to, f);
#pragma once

namespace eng {

inline float easeOutQuad(float t) { return t * (2.0f - t); }

}  // namespace eng
