/*
 * Turns a local collider description into the world-space form, and repairs bad descriptions.
 * makeWorldShape splits the matrix into unit axes and per-column lengths, builds half extents or a
 * swept segment from them, and derives the bounds from that result. repairDesc is a separate step
 * that makeWorldShape does not call, so non-finite or negative sizes carry through unless the
 * caller repairs first.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kTiny = 1e-12f;

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit axes from the matrix columns (Gram-Schmidt, so a sheared frame still
// gives a box the narrow phase can handle) and the length of each column.
void frameOf(const mat4& m, mat3& axes, vec3& scale) {
  vec3 c[3] = {vec3(m[0]), vec3(m[1]), vec3(m[2])};
  for (int i = 0; i < 3; ++i) scale[i] = glm::length(c[i]);
  // A column squashed to zero has no direction to normalise, so X stands in and the division is
  // skipped.
  vec3 x = scale.x > kTiny ? c[0] / scale.x : vec3(1, 0, 0);
  vec3 y = c[1] - x * glm::dot(x, c[1]);
  const float ly = glm::length(y);
  if (ly > kTiny) {
    y /= ly;
  } else {
    // Reached when the second column is zero or parallel to x. The helper must not be
    // near-parallel to x either: for x = (0, 1, 0) it is Z, giving y = (0, 0, 1).
    y = std::fabs(x.y) < 0.9f ? vec3(0, 1, 0) : vec3(0, 0, 1);
    y = glm::normalize(y - x * glm::dot(x, y));
  }
  vec3 z = glm::cross(x, y);
  if (glm::dot(z, c[2]) < 0.0f) z = -z;  // mirrored frames keep their handedness
  axes = mat3(x, y, z);
}

Bounds segmentBounds(vec3 a, vec3 b, float r) {
  return {glm::min(a, b) - vec3(r), glm::max(a, b) + vec3(r)};
}

}  // namespace

WorldShape makeWorldShape(const ColliderDesc& desc, const mat4& localToWorld) {
  WorldShape s;
  s.kind = desc.shape;
  vec3 scale;
  frameOf(localToWorld, s.axes, scale);
  s.center = vec3(localToWorld * vec4(desc.center, 1.0f));
  switch (desc.shape) {
    case ColliderShape::Box: {
      s.halfExtents = desc.size * 0.5f * scale;
      vec3 reach(0.0f);
      // Sums each axis's share per world direction: half extents of 1 turned 45 degrees about z
      // reach 0.707 + 0.707 = 1.414 along x.
      for (int i = 0; i < 3; ++i) reach += glm::abs(s.axes[i]) * s.halfExtents[i];
      s.bounds = {s.center - reach, s.center + reach};
      s.p0 = s.p1 = s.center;
      break;
    }
    case ColliderShape::Sphere: {
      s.radius = desc.radius * std::max({scale.x, scale.y, scale.z});
      s.p0 = s.p1 = s.center;
      s.bounds = segmentBounds(s.p0, s.p1, s.radius);
      break;
    }
    case ColliderShape::Capsule: {
      const int d = std::clamp(desc.direction, 0, 2);
      const float across = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
      s.radius = desc.radius * across;
      // Keeps the segment length from going negative. At unit scale, height 2 and radius 0.5 put
      // the ends 0.5 from the centre; height 0.5 makes both ends meet, a sphere.
      const float half = std::max(desc.height * 0.5f * scale[d], s.radius);
      const vec3 axis = s.axes[d] * (half - s.radius);
      s.p0 = s.center - axis;
      s.p1 = s.center + axis;
      s.bounds = segmentBounds(s.p0, s.p1, s.radius);
      break;
    }
  }
  return s;
}

std::string repairDesc(ColliderDesc& desc) {
  std::string problem;
  const ColliderDesc defaults;
  auto note = [&](const char* what) {
    if (!problem.empty()) problem += "; ";
    problem += what;
  };
  if (!finite(desc.center)) {
    desc.center = defaults.center;
    note("centre is not a finite number, using (0, 0, 0)");
  }
  // Tested before the sign, because NaN < 0 is false and would pass as valid.
  if (!finite(desc.size)) {
    desc.size = defaults.size;
    note("size is not a finite number, using (1, 1, 1)");
  } else if (desc.size.x < 0 || desc.size.y < 0 || desc.size.z < 0) {
    desc.size = glm::abs(desc.size);
    note("negative size, using its magnitude");
  }
  if (!std::isfinite(desc.radius)) {
    desc.radius = defaults.radius;
    note("radius is not a finite number, using 0.5");
  } else if (desc.radius < 0) {
    desc.radius = -desc.radius;
    note("negative radius, using its magnitude");
  }
  if (!std::isfinite(desc.height)) {
    desc.height = defaults.height;
    note("height is not a finite number, using 2");
  } else if (desc.height < 0) {
    desc.height = -desc.height;
    note("negative height, using its magnitude");
  }
  if (desc.direction < 0 || desc.direction > 2) {
    desc.direction = defaults.direction;
    note("capsule direction must be 0 (x), 1 (y) or 2 (z), using 1");
  }
  return problem;
}

}  // namespace eng
