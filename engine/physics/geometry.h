// Geometry primitives shared by the overlap tests and the contact
// generation: closest points between segments, points and boxes, clipping a
// segment to a box, and the separating-axis test of two oriented boxes.
//
// Boxes are WorldShape boxes (centre, unit axes, half extents). Segments are
// given by their end points; a degenerate segment (a == b) is a point. All
// functions are pure and allocate nothing.
//
//     float s, t; vec3 ca, cb;
//     float d2 = closestSegmentSegment(a0, a1, b0, b1, s, t, ca, cb);
//     BoxSeparation sep;
//     if (separateBoxes(boxA, boxB, 0.0f, sep)) ... sep.normal points from B to A
#pragma once

#include "engine/core/math.h"
#include "engine/physics/shape.h"

namespace eng {

// Closest points ca = a0 + s (a1 - a0) and cb = b0 + t (b1 - b0); returns |ca - cb|^2.
float closestSegmentSegment(vec3 a0, vec3 a1, vec3 b0, vec3 b1, float& s, float& t, vec3& ca, vec3& cb);
// Closest point of segment a-b to p.
vec3 closestPointOnSegment(vec3 a, vec3 b, vec3 p);

// Point in the box's own frame and back.
vec3 toBoxLocal(const WorldShape& box, vec3 p);
vec3 fromBoxLocal(const WorldShape& box, vec3 local);
// Closest point of the (solid) box to p; p itself when inside.
vec3 closestPointOnBox(const WorldShape& box, vec3 p);
// Closest points of a segment and a solid box (equal when they intersect).
void closestSegmentBox(const WorldShape& box, vec3 a, vec3 b, vec3& onSegment, vec3& onBox);
// Clips segment a-b to the box grown by `margin`; false when nothing is inside,
// else t0 <= t1 are the parameters of the part inside.
bool clipSegmentToBox(const WorldShape& box, float margin, vec3 a, vec3 b, float& t0, float& t1);

// Closest point of a solid shape to p; p itself when inside.
vec3 closestPointOnShape(const WorldShape& s, vec3 p);

// Corners of a box; corner i takes +half extent on axis k when bit k of i is set.
void boxCorners(const WorldShape& box, vec3 out[8]);
// Extent of the box along unit direction n (half its projected length).
float boxReach(const WorldShape& box, vec3 n);

// Separating-axis test of two boxes allowed to be apart by up to `margin`.
// On success `normal` is the axis of least overlap, pointing from b toward a,
// and `depth` the overlap along it (negative when apart within the margin).
struct BoxSeparation {
  vec3 normal{0, 1, 0};
  float depth = 0.0f;
};
bool separateBoxes(const WorldShape& a, const WorldShape& b, float margin, BoxSeparation& out);

}  // namespace eng
