/*
 * Stores the piece kinds and gives builders typed access to a piece's fields. The accessors check
 * nothing themselves: they count on the loader having filled in each field of the kind with the
 * right type.
 */
#include "game/content/levels/piece_registry.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

std::string_view fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Number: return "a number";
    case FieldType::Bool: return "true or false";
    case FieldType::String: return "a string";
    case FieldType::Vec3: return "[x, y, z] numbers";
  }
  return "?";
}

float PieceData::number(std::string_view name) const {
  // at() throws when the name is not a field of this kind, so a misspelt name in a builder fails
  // loudly.
  return fields.at(std::string(name)).get<float>();
}

bool PieceData::flag(std::string_view name) const { return fields.at(std::string(name)).get<bool>(); }

std::string PieceData::text(std::string_view name) const {
  return fields.at(std::string(name)).get<std::string>();
}

eng::vec3 PieceData::vector(std::string_view name) const {
  const nlohmann::json& v = fields.at(std::string(name));
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void PieceRegistry::add(PieceKind kind) {
  for (PieceKind& k : kinds_) {
    if (k.name == kind.name) {
      // Replacing in place keeps the kind's position in kinds().
      k = std::move(kind);
      return;
    }
  }
  kinds_.push_back(std::move(kind));
}

const PieceKind* PieceRegistry::find(std::string_view name) const {
  for (const PieceKind& k : kinds_) {
    // This points into the vector, so a later add() can invalidate it.
    if (k.name == name) return &k;
  }
  return nullptr;
}

eng::Object& createPieceObject(eng::Scene& scene, eng::Transform& level, const PieceData& piece, std::string name) {
  eng::Object& o = scene.create(name.empty() ? piece.kind : std::move(name), &level);
  o.transform().setLocalPose(piece.position, eng::euler(piece.rotation));
  return o;
}
