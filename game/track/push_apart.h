// The push that scatters the pieces of a broken cube or finish sector: each
// collider whose own object carries a Rigidbody gets one explosion force
// (force mode) from `centre`; pieces without a body stay where they are.
//
//     pushApart(brokenParts, transform().position(), 5.0f, 1.0f, 0.0f);
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
}  // namespace eng

void pushApart(const std::vector<eng::Ref<eng::Collider>>& parts, eng::vec3 centre, float force, float radius,
               float upwardsModifier);
