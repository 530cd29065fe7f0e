// Overlap test of two world shapes, the question trigger contacts ask each
// step for the pairs the broad phase found: do these two volumes share any
// point? Touching counts as overlapping. Exact for every pair of box,
// sphere and capsule: boxes by separating axes, rounded shapes by the
// distance between their core segments (the box-capsule distance converges
// numerically to within micrometres). Pure function, no allocation; the
// shapes come from makeWorldShape (shape.h) and are only read.
//
//     WorldShape a = makeWorldShape(gate.desc(), gate.transform().localToWorldMatrix());
//     if (shapesOverlap(a, b)) ...
#pragma once

#include "engine/physics/shape.h"

namespace eng {

bool shapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace eng
