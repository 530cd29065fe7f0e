/*
 * Finds closest points, clips segments and tests axes for oriented boxes and segments. Box queries
 * move points into the box's own frame, where the box is a plain range around the origin, then
 * clamp or clip there. closestSegmentBox builds on both, clipping first and projecting back and
 * forth only when the segment misses the box. separateBoxes stays in world space and compares
 * projected lengths from boxReach.
 */
#include "engine/physics/geometry.h"

#include <cmath>

namespace eng {
namespace {
// Compared mostly with squared lengths, so a segment shorter than about 1e-6 counts as a point.
constexpr float kEps = 1e-12f;
}

float closestSegmentSegment(vec3 a0, vec3 a1, vec3 b0, vec3 b1, float& s, float& t, vec3& ca, vec3& cb) {
  const vec3 d1 = a1 - a0;
  const vec3 d2 = b1 - b0;
  const vec3 r = a0 - b0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  if (a <= kEps && e <= kEps) {
    s = t = 0.0f;
  } else if (a <= kEps) {
    s = 0.0f;
    t = clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEps) {
      t = 0.0f;
      s = clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Best s on the infinite lines, clamped to the segment. Parallel lines have no single
      // answer, so s starts at 0 and t follows from it.
      s = denom > kEps ? clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped the old s no longer fits, so s is solved again for that fixed end of the
      // second segment.
      if (t < 0.0f) {
        t = 0.0f;
        s = clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = clamp01((b - c) / a);
      }
    }
  }
  ca = a0 + d1 * s;
  cb = b0 + d2 * t;
  const vec3 d = ca - cb;
  return glm::dot(d, d);
}

vec3 closestPointOnSegment(vec3 a, vec3 b, vec3 p) {
  const vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= kEps) return a;
  return a + ab * clamp01(glm::dot(p - a, ab) / len2);
}

// The transpose stands in for the inverse, which holds only while the axes are unit length and
// perpendicular.
vec3 toBoxLocal(const WorldShape& box, vec3 p) { return glm::transpose(box.axes) * (p - box.center); }

vec3 fromBoxLocal(const WorldShape& box, vec3 local) { return box.center + box.axes * local; }

vec3 closestPointOnBox(const WorldShape& box, vec3 p) {
  const vec3 local = glm::clamp(toBoxLocal(box, p), -box.halfExtents, box.halfExtents);
  return fromBoxLocal(box, local);
}

void closestSegmentBox(const WorldShape& box, vec3 a, vec3 b, vec3& onSegment, vec3& onBox) {
  float t0 = 0.0f;
  float t1 = 0.0f;
  // On a hit both outputs are the point where the segment enters, or a itself when it starts
  // inside.
  if (clipSegmentToBox(box, 0.0f, a, b, t0, t1)) {
    onSegment = onBox = a + (b - a) * t0;
    return;
  }
  // Alternating projections between two convex sets converge to their
  // closest pair; a handful of rounds is plenty at game scales.
  const vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  float t = len2 > kEps ? clamp01(glm::dot(box.center - a, ab) / len2) : 0.0f;
  for (int i = 0; i < 12 && len2 > kEps; ++i) {
    const vec3 q = closestPointOnBox(box, a + ab * t);
    const float next = clamp01(glm::dot(q - a, ab) / len2);
    const bool settled = std::fabs(next - t) < 1e-6f;
    t = next;
    if (settled) break;
  }
  // The box point is computed again so that it belongs to the final t, also when the loop was
  // skipped for a point-like segment.
  onSegment = a + ab * t;
  onBox = closestPointOnBox(box, onSegment);
}

// Narrows the range 0 to 1 by the two planes of each axis. A segment running from -3 to 3 on an
// axis with half extent 1 keeps 1/3 to 2/3. The outputs are overwritten even when the result is
// false.
bool clipSegmentToBox(const WorldShape& box, float margin, vec3 a, vec3 b, float& t0, float& t1) {
  const vec3 p = toBoxLocal(box, a);
  const vec3 d = toBoxLocal(box, b) - p;
  t0 = 0.0f;
  t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float e = box.halfExtents[i] + margin;
    // Parallel to this pair of planes: either wholly outside, or not limited by them, and dividing
    // by d would blow up.
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(p[i]) > e) return false;
      continue;
    }
    float lo = (-e - p[i]) / d[i];
    float hi = (e - p[i]) / d[i];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 > t1) return false;
  }
  return true;
}

vec3 closestPointOnShape(const WorldShape& s, vec3 p) {
  if (s.isBox()) return closestPointOnBox(s, p);
  const vec3 axis = closestPointOnSegment(s.p0, s.p1, p);
  const vec3 d = p - axis;
  const float len = glm::length(d);
  return len <= s.radius ? p : axis + d * (s.radius / len);
}

// boxBox finds edges by pairing corners whose indices differ in one bit, so this order must stay.
void boxCorners(const WorldShape& box, vec3 out[8]) {
  for (int i = 0; i < 8; ++i) {
    const vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    out[i] = fromBoxLocal(box, sign * box.halfExtents);
  }
}

// A box with half extents of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
float boxReach(const WorldShape& box, vec3 n) {
  return std::fabs(glm::dot(box.axes[0], n)) * box.halfExtents.x +
         std::fabs(glm::dot(box.axes[1], n)) * box.halfExtents.y +
         std::fabs(glm::dot(box.axes[2], n)) * box.halfExtents.z;
}

bool separateBoxes(const WorldShape& a, const WorldShape& b, float margin, BoxSeparation& out) {
  const vec3 between = a.center - b.center;
  // Face and edge results are kept apart so the final choice can favour faces: at a face depth of
  // 0.2 an edge axis must be below 0.18 to win.
  BoxSeparation face{vec3(0, 1, 0), 1e30f};
  BoxSeparation edge{vec3(0, 1, 0), 1e30f};
  // false when `axis` separates the boxes by more than the margin
  auto test = [&](vec3 axis, BoxSeparation& best) {
    const float len2 = glm::dot(axis, axis);
    if (len2 < 1e-8f) return true;  // parallel edges: covered by the face axes
    // Cross products are not unit length, and depths can only be compared along unit axes.
    axis /= std::sqrt(len2);
    const float dist = glm::dot(between, axis);
    const float depth = boxReach(a, axis) + boxReach(b, axis) - std::fabs(dist);
    if (depth < -margin) return false;
    if (depth < best.depth) best = {dist >= 0.0f ? axis : -axis, depth};
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    if (!test(a.axes[i], face) || !test(b.axes[i], face)) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!test(glm::cross(a.axes[i], b.axes[j]), edge)) return false;
    }
  }
  // Prefer a face axis unless an edge axis is clearly shallower: face
  // contacts give steady manifolds for resting boxes.
  out = edge.depth < face.depth * 0.95f - 0.01f ? edge : face;
  return true;
}

}  // namespace eng
