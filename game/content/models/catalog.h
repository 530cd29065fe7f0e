// The catalog: every model of the game with a display name, for the
// gallery picture, the model tests and the render benchmark.
//
// `viewYaw` turns the model for its picture (characters face +z, track
// pieces face the runner coming from -x); `prepare`, when set, stages the
// built model for its picture (a pose, a face, a broken cube's pieces
// shown).
//
//     for (const auto& e : models::catalog()) check(e.build().validate());
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/content/models/model.h"

namespace eng {
class Object;
}

namespace models {

struct CatalogEntry {
  std::string label;
  std::function<Model()> build;
  float viewYaw = 0.0f;
  std::function<void(eng::Object&)> prepare;
};

const std::vector<CatalogEntry>& catalog();

}  // namespace models
