// Small builders the piece kinds share: the field specs they use, a trigger
// box laid out from the piece's position, and loose physics debris made of a
// model's parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/content/levels/piece_registry.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng

namespace pieces {

FieldSpec sizeField(const char* name, double fallback, const char* doc);
FieldSpec numberField(const char* name, double fallback, double min, double max, const char* doc);
FieldSpec choiceField(const char* name, const char* fallback, std::vector<std::string> choices, const char* doc);

// A box collider on `o`: centred on `center` (piece space), `size` big.
eng::Collider& addBox(eng::Object& o, eng::vec3 center, eng::vec3 size, bool trigger);

// Gives every part of `root` named prefix1, prefix2, ... a dynamic body of
// `mass` and a solid box of `size`, and returns their colliders in order.
// Parts may be inactive: they join the physics when they are shown.
std::vector<eng::Ref<eng::Collider>> addDebris(eng::Object& root, std::string_view prefix, eng::vec3 size,
                                               float mass);

}  // namespace pieces
