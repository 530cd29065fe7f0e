// Collider shapes: the local description a collider is built from and the
// world-space form the physics step works on.
//
// ColliderDesc is plain data in the object's local space. makeWorldShape
// applies a local-to-world matrix: position and rotation, and scale per axis
// for a box, the largest axis scale for a sphere's radius, and for a capsule
// its own axis for the height and the larger other axis for the radius
// (shear from rotated parents under non-uniform scale is ignored: the axes
// are made orthonormal). Values only; nothing here owns or registers.
//
//     WorldShape s = makeWorldShape({.shape = ColliderShape::Sphere, .radius = 0.5f},
//                                   t.localToWorldMatrix());
//     if (s.bounds.overlaps(other.bounds)) ...
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's shape in local space. Box: `size` (full edge lengths);
// sphere: `radius`; capsule: `radius`, `height` (end to end, caps included)
// along local axis `direction` (x = 0, y = 1, z = 2). All around `center`.
struct ColliderDesc {
  ColliderShape shape = ColliderShape::Box;
  vec3 center{0.0f};
  vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  bool isTrigger = false;
};

// World-space form of a collider. A box is a centre, three unit axes (the
// columns of `axes`) and half extents; a sphere or capsule is the segment
// p0-p1 swept by `radius` (p0 == p1 for a sphere).
struct WorldShape {
  ColliderShape kind = ColliderShape::Box;
  vec3 center{0.0f};
  mat3 axes{1.0f};
  vec3 halfExtents{0.5f};
  vec3 p0{0.0f};
  vec3 p1{0.0f};
  float radius = 0.0f;
  Bounds bounds;
  bool isBox() const { return kind == ColliderShape::Box; }
};

WorldShape makeWorldShape(const ColliderDesc& desc, const mat4& localToWorld);

// Repairs a description in place: negative sizes take their magnitude,
// non-finite values and a capsule axis outside 0..2 take the defaults.
// Returns what was wrong ("" when nothing was).
std::string repairDesc(ColliderDesc& desc);

}  // namespace eng
