/*
 * Rejects pairs by their bounds first, then picks the exact test by which of the two shapes are
 * boxes.
 */
#include "engine/physics/overlap.h"

#include "engine/physics/geometry.h"

namespace eng {
namespace {

bool roundedOverlap(const WorldShape& a, const WorldShape& b) {
  float s;
  float t;
  vec3 ca;
  vec3 cb;
  const float reach = a.radius + b.radius;
  // Squared values avoid a root, and equality counts: radii 1 and 2 at distance 3 compare 9 with
  // 9.
  return closestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t, ca, cb) <= reach * reach;
}

bool roundedBoxOverlap(const WorldShape& rounded, const WorldShape& box) {
  vec3 onSegment;
  vec3 onBox;
  closestSegmentBox(box, rounded.p0, rounded.p1, onSegment, onBox);
  const vec3 d = onSegment - onBox;
  return glm::dot(d, d) <= rounded.radius * rounded.radius;
}

}  // namespace

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (!a.bounds.overlaps(b.bounds)) return false;
  if (a.isBox() && b.isBox()) {
    BoxSeparation unused;
    // Only the yes or no matters here; zero margin still accepts boxes that just touch.
    return separateBoxes(a, b, 0.0f, unused);
  }
  if (a.isBox()) return roundedBoxOverlap(b, a);
  if (b.isBox()) return roundedBoxOverlap(a, b);
  return roundedOverlap(a, b);
}

}  // namespace eng
