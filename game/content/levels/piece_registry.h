// PieceRegistry: the kinds of track piece a level file may use.
//
// A kind has a name ("Inc", "Ground", ...), a list of fields with their
// types and defaults, and a builder that creates the piece's objects under
// the level root. Every piece also has "kind", "position" [x, y, z] and
// "rotation" [x, y, z] (Euler degrees), which the registry does not list.
// Kinds are registered in code (gamePieceKinds in piece_kinds.cpp calls
// each family's register function); the level loader checks files against
// the registry, so a kind or field it does not know is an error.
//
//     registry.add({.name = "Plus", .doc = "hair pickup",
//                   .fields = {{"radius", FieldType::Number, 0.35, "trigger radius"}},
//                   .build = buildPlus});
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {
class Object;
class Scene;
class Transform;
}  // namespace eng

enum class FieldType { Number, Bool, String, Vec3 };

std::string_view fieldTypeName(FieldType type);

struct FieldSpec {
  std::string name;
  FieldType type = FieldType::Number;
  nlohmann::json defaultValue;
  std::string doc;
  // Numbers: the allowed range (inclusive). Strings: the allowed values when not empty.
  double min = -1e9;
  double max = 1e9;
  std::vector<std::string> choices;
};

// One validated piece of a level: every field of its kind is present (the
// file's value or the default), with the right type.
struct PieceData {
  std::string kind;
  int index = 0;  // position in the file's "pieces" array
  eng::vec3 position{0.0f};
  eng::vec3 rotation{0.0f};
  nlohmann::json fields = nlohmann::json::object();

  float number(std::string_view name) const;
  bool flag(std::string_view name) const;
  std::string text(std::string_view name) const;
  eng::vec3 vector(std::string_view name) const;
};

// Builds a piece under `level` (the level's root transform) and returns its
// top object, already placed at the piece's position and rotation.
using PieceBuilder = std::function<eng::Object&(eng::Scene& scene, eng::Transform& level, const PieceData& piece)>;

// What one level may hold, so that any level that loads builds and plays
// in bounded time and memory (docs/levels.md lists them): pieces in all, of
// one kind (unless the kind says fewer), and the lengths of its pieces
// added up (long pieces are drawn in sections, one object each).
inline constexpr std::size_t kMaxPieces = 10000;
inline constexpr int kMaxPiecesOfAKind = 5000;
inline constexpr double kMaxTotalLength = 100000;

struct PieceKind {
  std::string name;
  std::string doc;
  std::vector<FieldSpec> fields;
  PieceBuilder build;
  int maxCount = kMaxPiecesOfAKind;  // pieces of this kind in one level
};

class PieceRegistry {
 public:
  // A second kind of the same name replaces the first.
  void add(PieceKind kind);
  const PieceKind* find(std::string_view name) const;
  const std::vector<PieceKind>& kinds() const { return kinds_; }

 private:
  std::vector<PieceKind> kinds_;
};

// Every kind the game knows (defined in piece_kinds.cpp), registered once:
// the kinds never change while the program runs.
const PieceRegistry& gamePieceKinds();

// Creates the top object of a piece: named after its kind, placed and turned
// as the piece says, under `level`.
eng::Object& createPieceObject(eng::Scene& scene, eng::Transform& level, const PieceData& piece,
                               std::string name = {});
