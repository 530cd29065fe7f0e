// The models a busy frame draws many of, or draws big, stay within a
// triangle budget: on a software renderer the frame's cost follows the
// triangles in view, so a model that grows finer than it shows is caught
// here rather than in a slower level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/content/models/character_model.h"
#include "game/content/models/decor_models.h"
#include "game/content/models/finish_models.h"
#include "game/content/models/gate_models.h"
#include "game/content/models/model.h"
#include "game/content/models/obstacle_models.h"
#include "game/content/models/pickup_models.h"
#include "game/content/models/tower_model.h"
#include "game/content/models/track_models.h"

namespace {

bool shown(const models::Model& m, int index) {
  for (int i = index; i >= 0; i = m.part(i).parent) {
    if (!m.part(i).active) return false;
  }
  return true;
}

// Triangles of the shown parts whose names start with `prefix` (all of
// them for an empty prefix).
std::size_t shownTriangles(const models::Model& m, const std::string& prefix) {
  std::size_t n = 0;
  for (int i = 0; i < static_cast<int>(m.parts().size()); ++i) {
    const models::ModelPart& p = m.part(i);
    if (p.mesh && shown(m, i) && p.name.starts_with(prefix)) n += p.mesh->triangleCount();
  }
  return n;
}

TEST(ModelsTriangleBudget, BusyFrameModelsStayWithinTheirBudget) {
  const struct {
    const char* what;
    std::function<models::Model()> build;
    std::string parts;
    std::size_t budget;
  } rows[] = {
      {"finish tower's body", models::towerModel, "Tower", 3400},
      {"coin", [] { return models::coinModel(false); }, "", 450},
      {"super coin", [] { return models::coinModel(true); }, "", 450},
      {"hair plus", models::plusModel, "", 250},
      {"ring", models::ringModel, "", 500},
      {"gate's frame", [] { return models::gateModel(models::GateKind::Growth); }, "Frame", 1000},
      {"paint gate's sign", [] { return models::gateModel(models::GateKind::Pink); }, "Sign", 250},
      {"10 m of ground", [] { return models::groundModel(10.0f); }, "", 220},
      {"8 m pit", [] { return models::pitModel(8.0f); }, "Void", 650},
      {"finish sector's block", [] { return models::finishSectorModel(3.0f); }, "Whole", 250},
      {"finish arch", models::finishLineModel, "Arch", 800},
      {"gift", models::cubeModel, "Whole", 850},
      {"balloon", models::balloonModel, "", 700},
      {"lollipop", models::lollipopModel, "", 850},
      {"a pigtail and its tie", models::runnerModel, "HairLeft", 850},
      {"prince's crown", [] { return models::characterModel(models::princeLook(), "Prince"); }, "Crown", 400},
      {"scissors", models::scissorsModel, "", 850},
      {"saw and its rail", models::sawModel, "", 800},
      {"chair", models::chairModel, "", 1900},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::size_t triangles = shownTriangles(row.build(), row.parts);
    EXPECT_GT(triangles, 0u);
    EXPECT_LE(triangles, row.budget);
  }
}

}  // namespace
