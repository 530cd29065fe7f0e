// The characters are the nearest meshes of every frame: they stay within a
// triangle budget, and the geometry left out of them (under the hair, inside
// the head) leaves no hole anyone could look through.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/content/models/character_model.h"
#include "game/content/models/model.h"

namespace {

bool shown(const models::Model& m, int index) {
  for (int i = index; i >= 0; i = m.part(i).parent) {
    if (!m.part(i).active) return false;
  }
  return true;
}

std::size_t shownTriangles(const models::Model& m) {
  std::size_t n = 0;
  for (int i = 0; i < static_cast<int>(m.parts().size()); ++i) {
    if (m.part(i).mesh && shown(m, i)) n += m.part(i).mesh->triangleCount();
  }
  return n;
}

struct Triangle {
  eng::vec3 a, b, c;
};

// Every shown triangle of the model, in model space.
std::vector<Triangle> shownSurface(const models::Model& m) {
  std::vector<Triangle> out;
  for (int i = 0; i < static_cast<int>(m.parts().size()); ++i) {
    const models::ModelPart& p = m.part(i);
    if (!p.mesh || !shown(m, i)) continue;
    const eng::mat4 toModel = m.modelMatrix(i);
    auto at = [&](std::uint32_t v) { return eng::vec3(toModel * eng::vec4(p.mesh->vertices[v].position, 1.0f)); };
    for (std::size_t t = 0; t + 2 < p.mesh->indices.size(); t += 3) {
      out.push_back({at(p.mesh->indices[t]), at(p.mesh->indices[t + 1]), at(p.mesh->indices[t + 2])});
    }
  }
  return out;
}

// Whether the segment from `from` to `to` crosses a triangle facing `from`
// (one the renderer draws rather than culls).
bool blocked(const std::vector<Triangle>& surface, eng::vec3 from, eng::vec3 to) {
  const eng::vec3 d = to - from;
  for (const Triangle& t : surface) {
    const eng::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    if (glm::dot(glm::cross(e1, e2), d) >= 0.0f) continue;  // seen from behind: culled
    const eng::vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    const eng::vec3 s = from - t.a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.0f || u > 1.0f) continue;
    const eng::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float along = glm::dot(e2, q) / det;
    if (along > 0.0f && along < 1.0f) return true;
  }
  return false;
}

// (The rivals dress in wardrobe looks, whose allowance the looks' test checks.)
TEST(ModelsCharacterMesh, NearCharactersStayWithinTheirTriangleBudget) {
  const struct {
    const char* what;
    std::function<models::Model()> build;
  } rows[] = {
      {"runner", models::runnerModel},
      {"tower girl", [] { return models::characterModel(models::towerGirlLook(), "TowerGirl"); }},
      {"prince", [] { return models::characterModel(models::princeLook(), "Prince"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_LT(shownTriangles(row.build()), 7000u);
  }
}

// Sight lines from all around, each aimed at a point well inside the head,
// must all meet a surface on the way: the head trimmed under the hair is
// still closed to the eye, for long hair and for short.
TEST(ModelsCharacterMesh, NoSightLineReachesIntoTheHead) {
  const struct {
    const char* what;
    models::Model model;
  } rows[] = {{"long hair", models::runnerModel()},
              {"short hair", models::characterModel(models::princeLook(), "Prince")}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const models::Model& m = row.model;
    const int cap = m.find("HairCap");
    ASSERT_GE(cap, 0);
    const eng::vec3 centre = eng::vec3(m.modelMatrix(cap) * eng::vec4(0, 0, 0, 1));  // the cap sits on the head's centre
    const std::vector<Triangle> surface = shownSurface(m);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto inBall = [&](float radius) {
      eng::vec3 p;
      do {
        p = {unit(random), unit(random), unit(random)};
      } while (glm::dot(p, p) > 1.0f || glm::dot(p, p) < 1e-4f);
      return p * radius;
    };
    // Targets just under the head's surface, where a gap at the hair's edge
    // would show first.
    int open = 0;
    for (int i = 0; i < 20000; ++i) {
      const eng::vec3 eye = centre + glm::normalize(inBall(1.0f)) * 3.0f;
      const eng::vec3 target = centre + glm::normalize(inBall(1.0f)) * (0.2f + 0.03f * (unit(random) * 0.5f + 0.5f));
      if (!blocked(surface, eye, target)) ++open;
    }
    EXPECT_EQ(open, 0);
  }
}

}  // namespace
