// Contact generation for solid colliders: up to four points where shape a
// touches or nearly touches shape b, each with a normal pointing from b
// toward a (the way to push a out) and a depth (penetration; negative for a
// gap smaller than `margin`, so the solver can stop a fast body at the
// surface instead of letting it sink in first).
//
// Box-box: least-overlap axis by separating axes, then the parts of each
// box's edges that lie inside the other box, reduced to the four that span
// the largest area. Sphere and capsule: closest points of their segments to
// the other shape, plus the capsule end caps so a lying capsule rests on two
// points. Approximate where real engines are, but stable for resting.
//
//     ContactManifold m;
//     if (collide(debris.shape, ground.shape, 0.05f, m)) solver.add(m, ...);
#pragma once

#include "engine/physics/shape.h"

namespace eng {

struct ContactPoint {
  vec3 position{0.0f};
  vec3 normal{0, 1, 0};  // from b toward a, unit length
  float depth = 0.0f;    // > 0 penetrating, < 0 apart
};

inline constexpr int kMaxContactPoints = 4;

struct ContactManifold {
  int count = 0;
  ContactPoint points[kMaxContactPoints];
};

// False (count 0) when the shapes are farther apart than `margin`.
bool collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out);

}  // namespace eng
