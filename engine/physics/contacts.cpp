#include "engine/physics/contacts.h"

#include <cmath>

#include "engine/physics/geometry.h"

namespace eng {
namespace {

// Room for every clipped edge end of two boxes (12 edges x 2 ends x 2 boxes).
constexpr int kMaxCandidates = 48;

struct Candidates {
  ContactPoint points[kMaxCandidates];
  int count = 0;

  // Points that coincide seen along the normal (both ends of an edge that
  // pierces the surface) are one contact: the deeper one.
  void add(vec3 position, vec3 normal, float depth) {
    for (int i = 0; i < count; ++i) {
      vec3 d = points[i].position - position;
      d -= normal * glm::dot(d, normal);
      if (glm::dot(d, d) < 1e-6f) {
        if (depth > points[i].depth) points[i] = {position, normal, depth};
        return;
      }
    }
    if (count < kMaxCandidates) points[count++] = {position, normal, depth};
  }
};

// Keeps the deepest point and the three that, with it, span the largest area.
void reduce(const Candidates& c, ContactManifold& out) {
  out.count = 0;
  if (c.count <= kMaxContactPoints) {
    for (int i = 0; i < c.count; ++i) out.points[out.count++] = c.points[i];
    return;
  }
  const vec3 n = c.points[0].normal;
  auto pos = [&](int i) { return c.points[i].position; };
  int first = 0;
  for (int i = 1; i < c.count; ++i) {
    if (c.points[i].depth > c.points[first].depth) first = i;
  }
  int second = -1;
  float best = 1e-8f;
  for (int i = 0; i < c.count; ++i) {
    const vec3 d = pos(i) - pos(first);
    if (glm::dot(d, d) > best) best = glm::dot(d, d), second = i;
  }
  out.points[out.count++] = c.points[first];
  if (second < 0) return;
  out.points[out.count++] = c.points[second];
  auto area = [&](int i) { return glm::dot(glm::cross(pos(second) - pos(first), pos(i) - pos(first)), n); };
  int third = -1;
  best = 1e-8f;
  for (int i = 0; i < c.count; ++i) {
    if (std::fabs(area(i)) > best) best = std::fabs(area(i)), third = i;
  }
  if (third < 0) return;
  out.points[out.count++] = c.points[third];
  // The fourth lies on the other side of the first-second diagonal.
  const float side = area(third) > 0.0f ? -1.0f : 1.0f;
  int fourth = -1;
  best = 1e-8f;
  for (int i = 0; i < c.count; ++i) {
    if (side * area(i) > best) best = side * area(i), fourth = i;
  }
  if (fourth >= 0) out.points[out.count++] = c.points[fourth];
}

void boxBox(const WorldShape& a, const WorldShape& b, float margin, Candidates& out) {
  BoxSeparation sep;
  if (!separateBoxes(a, b, margin, sep)) return;
  const vec3 n = sep.normal;
  const float topOfB = glm::dot(n, b.center) + boxReach(b, n);
  const float bottomOfA = glm::dot(n, a.center) - boxReach(a, n);
  vec3 cornersA[8];
  vec3 cornersB[8];
  boxCorners(a, cornersA);
  boxCorners(b, cornersB);
  // Each box's edges clipped to the other box: their ends inside are where
  // the two touch (corners for resting faces, crossings for edges).
  auto clipEdges = [&](const vec3* corners, const WorldShape& other, bool ofA) {
    for (int axis = 0; axis < 3; ++axis) {
      for (int i = 0; i < 8; ++i) {
        if (i & (1 << axis)) continue;
        const vec3 p = corners[i];
        const vec3 q = corners[i | (1 << axis)];
        float t0;
        float t1;
        if (!clipSegmentToBox(other, margin, p, q, t0, t1)) continue;
        for (float t : {t0, t1}) {
          const vec3 x = p + (q - p) * t;
          const float along = ofA ? topOfB - glm::dot(n, x) : glm::dot(n, x) - bottomOfA;
          const float depth = std::min(sep.depth, along);
          if (depth > -margin) out.add(x, n, depth);
        }
      }
    }
  };
  clipEdges(cornersA, b, true);
  clipEdges(cornersB, a, false);
  if (out.count == 0) {
    // Numerically grazing: one point between the centres' closest features.
    out.add(closestPointOnBox(b, a.center), n, sep.depth);
  }
}

// A sphere of radius r at c against a box; normal from the box toward c.
void sphereBox(vec3 c, float r, const WorldShape& box, float margin, float normalSign, Candidates& out) {
  const vec3 local = toBoxLocal(box, c);
  const vec3 e = box.halfExtents;
  const bool inside = std::fabs(local.x) <= e.x && std::fabs(local.y) <= e.y && std::fabs(local.z) <= e.z;
  if (!inside) {
    const vec3 q = closestPointOnBox(box, c);
    const float d = glm::length(c - q);
    const float depth = r - d;
    if (depth <= -margin || d < 1e-9f) return;
    out.add(q, normalSign * (c - q) / d, depth);
    return;
  }
  int axis = 0;
  float toFace = e.x - std::fabs(local.x);
  for (int i = 1; i < 3; ++i) {
    const float f = e[i] - std::fabs(local[i]);
    if (f < toFace) toFace = f, axis = i;
  }
  const vec3 n = box.axes[axis] * (local[axis] >= 0.0f ? 1.0f : -1.0f);
  out.add(c + n * toFace, normalSign * n, r + toFace);
}

void roundedBox(const WorldShape& rounded, const WorldShape& box, float margin, float normalSign, Candidates& out) {
  sphereBox(rounded.p0, rounded.radius, box, margin, normalSign, out);
  if (rounded.kind != ColliderShape::Capsule) return;
  sphereBox(rounded.p1, rounded.radius, box, margin, normalSign, out);
  vec3 onSegment;
  vec3 onBox;
  closestSegmentBox(box, rounded.p0, rounded.p1, onSegment, onBox);
  sphereBox(onSegment, rounded.radius, box, margin, normalSign, out);
}

void roundedRounded(const WorldShape& a, const WorldShape& b, float margin, Candidates& out) {
  auto touch = [&](vec3 pa, vec3 pb) {
    const vec3 d = pa - pb;
    const float len = glm::length(d);
    const float depth = a.radius + b.radius - len;
    if (depth <= -margin) return;
    const vec3 n = len > 1e-6f ? d / len : vec3(0, 1, 0);
    out.add(pb + n * (b.radius - depth * 0.5f), n, depth);
  };
  float s;
  float t;
  vec3 ca;
  vec3 cb;
  closestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t, ca, cb);
  touch(ca, cb);
  // End caps too, so capsules lying side by side rest on two points.
  if (a.kind == ColliderShape::Capsule) {
    for (vec3 end : {a.p0, a.p1}) touch(end, closestPointOnSegment(b.p0, b.p1, end));
  }
  if (b.kind == ColliderShape::Capsule) {
    for (vec3 end : {b.p0, b.p1}) touch(closestPointOnSegment(a.p0, a.p1, end), end);
  }
}

}  // namespace

bool collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  out.count = 0;
  Bounds grown = a.bounds;
  grown.min -= vec3(margin);
  grown.max += vec3(margin);
  if (!grown.overlaps(b.bounds)) return false;
  Candidates c;
  if (a.isBox() && b.isBox()) {
    boxBox(a, b, margin, c);
  } else if (b.isBox()) {
    roundedBox(a, b, margin, 1.0f, c);
  } else if (a.isBox()) {
    roundedBox(b, a, margin, -1.0f, c);
  } else {
    roundedRounded(a, b, margin, c);
  }
  reduce(c, out);
  return out.count > 0;
}

}  // namespace eng
