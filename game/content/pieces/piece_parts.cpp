/*
 * Fills in field specs and attaches box colliders for the piece builders; the debris builder uses
 * the same box helper for each loose part it finds.
 */
#include "game/content/pieces/piece_parts.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/content/models/model_instance.h"

namespace pieces {

// The lower limit of 0.01 keeps zero and negative sizes out of the declared range, since these
// values become collider extents.
FieldSpec sizeField(const char* name, double fallback, const char* doc) {
  return numberField(name, fallback, 0.01, 10000, doc);
}

FieldSpec numberField(const char* name, double fallback, double min, double max, const char* doc) {
  return {.name = name, .type = FieldType::Number, .defaultValue = fallback, .doc = doc, .min = min, .max = max};
}

FieldSpec choiceField(const char* name, const char* fallback, std::vector<std::string> choices, const char* doc) {
  return {.name = name, .type = FieldType::String, .defaultValue = fallback, .doc = doc, .choices = std::move(choices)};
}

eng::Collider& addBox(eng::Object& o, eng::vec3 center, eng::vec3 size, bool trigger) {
  return o.addComponent<eng::Collider>(
      eng::ColliderDesc{.shape = eng::ColliderShape::Box, .center = center, .size = size, .isTrigger = trigger});
}

std::vector<eng::Ref<eng::Collider>> addDebris(eng::Object& root, std::string_view prefix, eng::vec3 size,
                                               float mass) {
  std::vector<eng::Ref<eng::Collider>> parts;
  // Numbering starts at 1 and the first gap ends the search: with parts 1, 2 and 4 present, only 1
  // and 2 become debris. No match at 1 gives an empty list.
  for (int i = 1;; ++i) {
    eng::Object* piece = models::findPart(root, std::string(prefix) + std::to_string(i));
    if (!piece) break;
    piece->addComponent<eng::Rigidbody>(eng::RigidbodyDesc{.mass = mass, .drag = 0.1f, .angularDrag = 0.3f});
    parts.push_back(&addBox(*piece, eng::vec3(0.0f), size, false));
  }
  return parts;
}

}  // namespace pieces
