// Overlap test of two world shapes, as trigger contacts need it: touching
// counts as overlapping. Exact for every pair of box, sphere and capsule
// (the box-capsule case converges numerically to within micrometres).
//
//     if (shapesOverlap(a.shape, b.shape)) pairs.add(a, b);
#pragma once

#include "engine/physics/shape.h"

namespace eng {

bool shapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace eng
