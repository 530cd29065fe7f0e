// The model shape helpers that trim meshes: domes keep a blob's full
// outline, dropping hidden triangles keeps everything else intact, and a
// box keeps exactly the sides asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/shape_kit.h"

namespace {

TEST(ModelsShapeKit, DomeKeepsTheFullOutlineAndStopsBelowTheEquator) {
  const struct {
    int segments, rings;
    float below;
  } rows[] = {{12, 3, 30.0f}, {8, 2, 20.0f}, {10, 1, 0.0f}, {6, 4, 90.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.segments << "x" << row.rings << " down to " << row.below);
    const eng::MeshData dome = models::dome(0.5f, row.segments, row.rings, row.below);
    std::string why;
    ASSERT_TRUE(dome.validate(&why)) << why;
    float widest = 0.0f, lowest = 1.0f;
    for (const eng::Vertex& v : dome.vertices) {
      widest = std::max(widest, glm::length(eng::vec2(v.position.x, v.position.z)));
      lowest = std::min(lowest, v.position.y);
      EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    }
    EXPECT_NEAR(widest, 0.5f, 1e-5f);  // the equator is there, so the blob is not shrunk
    EXPECT_NEAR(lowest, -0.5f * std::sin(row.below * eng::kDeg2Rad), 1e-5f);
    EXPECT_LT(dome.triangleCount(), eng::sphereMesh(0.5f, row.segments, 2 * row.rings + 2).triangleCount());
  }
}

TEST(ModelsShapeKit, WithoutHiddenDropsOnlyTrianglesWhollyInside) {
  const eng::MeshData sphere = eng::sphereMesh(1.0f, 16, 12);
  const struct {
    const char* what;
    float planeY;  // hidden: below this height
  } rows[] = {{"nothing hidden", -2.0f}, {"lower half", 0.0f}, {"all", 2.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto hidden = [&](eng::vec3 p) { return p.y < row.planeY; };
    const eng::MeshData kept = models::withoutHidden(sphere, hidden);
    std::string why;
    ASSERT_TRUE(kept.indices.empty() || kept.validate(&why)) << why;
    // Every triangle with a corner in sight survives, unchanged; no vertex is left unused.
    std::size_t expected = 0;
    for (std::size_t t = 0; t < sphere.indices.size(); t += 3) {
      bool allHidden = true;
      for (int k = 0; k < 3; ++k) allHidden = allHidden && hidden(sphere.vertices[sphere.indices[t + k]].position);
      if (!allHidden) ++expected;
    }
    EXPECT_EQ(kept.triangleCount(), expected);
    std::vector<char> used(kept.vertices.size());
    for (std::uint32_t i : kept.indices) used[i] = 1;
    EXPECT_EQ(std::count(used.begin(), used.end(), 1), static_cast<long>(kept.vertices.size()));
    for (std::size_t t = 0; t < kept.indices.size(); t += 3) {
      const bool seen = !hidden(kept.vertices[kept.indices[t]].position) || !hidden(kept.vertices[kept.indices[t + 1]].position) ||
                        !hidden(kept.vertices[kept.indices[t + 2]].position);
      EXPECT_TRUE(seen);
    }
  }
}

TEST(ModelsShapeKit, BoxFacesKeepsTheChosenSidesWhole) {
  const struct {
    const char* what;
    unsigned faces;
  } rows[] = {{"all", models::kAllFaces},
              {"top", models::kTop},
              {"all but the top", models::kAllFaces & ~models::kTop},
              {"both ends", models::kLeft | models::kRight},
              {"none", 0u}};
  const eng::vec3 size(2.0f, 0.5f, 1.0f);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const eng::MeshData box = models::boxFaces(size, row.faces);
    EXPECT_EQ(box.triangleCount(), 2u * static_cast<std::size_t>(std::popcount(row.faces)));
    EXPECT_EQ(box.vertices.size(), 4u * static_cast<std::size_t>(std::popcount(row.faces)));
    for (const eng::Vertex& v : box.vertices) {
      const eng::vec3 n = v.normal;
      const unsigned face = n.x > 0.5f    ? models::kRight
                            : n.x < -0.5f ? models::kLeft
                            : n.y > 0.5f  ? models::kTop
                            : n.y < -0.5f ? models::kBottom
                            : n.z > 0.5f  ? models::kFront
                                          : models::kBack;
      EXPECT_NE(row.faces & face, 0u);
      EXPECT_NEAR(std::fabs(glm::dot(v.position, n)), std::fabs(glm::dot(size * 0.5f, n)), 1e-6f);  // on its side of the box
    }
  }
}

// An open cylinder is its side (a cone when the top radius is 0), lidded on
// request, never closed below: each corner lies on the surface it shades.
TEST(ModelsShapeKit, OpenCylinderHasItsSideAndOnlyTheLidAskedFor) {
  struct Row {
    const char* name;
    float bottom, top;
    bool lid;
  };
  constexpr float kHeight = 0.6f;
  for (const Row& row : {Row{"post", 0.1f, 0.1f, false}, Row{"foot", 0.14f, 0.14f, true}, Row{"spike", 0.18f, 0.0f, false}}) {
    SCOPED_TRACE(row.name);
    const eng::MeshData m = models::openCylinder(row.bottom, row.top, kHeight, 8, row.lid);
    ASSERT_FALSE(m.empty());
    bool lidded = false;
    for (const eng::Vertex& v : m.vertices) {
      EXPECT_GT(v.normal.y, -1e-4f);  // nothing faces down
      const float r = std::hypot(v.position.x, v.position.z);
      if (v.normal.y > 0.999f) {  // the lid, at the top
        lidded = true;
        EXPECT_NEAR(v.position.y, kHeight, 1e-5f);
        EXPECT_LE(r, row.top + 1e-5f);
      } else {  // the side, between the two rims
        const float t = v.position.y / kHeight;
        EXPECT_NEAR(r, row.bottom + (row.top - row.bottom) * t, 1e-5f);
      }
    }
    EXPECT_EQ(lidded, row.lid);
  }
}

}  // namespace
