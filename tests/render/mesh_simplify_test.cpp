// Coarse copies of meshes: far fewer triangles on curved shapes, flat faces
// and colour edges kept, no vertex moved further than its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh_shapes.h"
#include "engine/render/mesh_simplify.h"

namespace eng::test {
namespace {

struct SimplifyCase {
  std::string name;
  std::function<MeshData()> build;
  float cell;
  float mostShare;  // of the triangles left, at most
};

// A box in two colours: its faces, edges and colours must survive.
MeshData twoColourBox() {
  MeshData m = boxMesh({1, 1, 1}).setColor({1, 0, 0, 1});
  m.append(boxMesh({1, 1, 1}).setColor({0, 0, 1, 1}), trs({1, 0, 0}, quat(1, 0, 0, 0), vec3(1)));
  return m;
}

TEST(MeshSimplify, CurvedShapesLoseMostTrianglesAndEveryVertexStaysInItsCell) {
  const std::vector<SimplifyCase> cases = {
      {"sphere", [] { return sphereMesh(0.5f, 48, 32); }, 0.125f, 0.5f},
      {"torus", [] { return torusMesh(1.0f, 0.25f, 64, 16); }, 0.25f, 0.5f},
      {"rounded box", [] { return roundedBoxMesh({1, 2, 3}, 0.25f, 6); }, 0.25f, 0.7f},
      {"two-colour box, nothing to lose", twoColourBox, 0.1f, 1.0f},
  };
  for (const SimplifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData full = c.build();
    const MeshData coarse = simplifiedMesh(full, c.cell);
    std::string error;
    ASSERT_TRUE(coarse.validate(&error)) << error;
    EXPECT_GT(coarse.triangleCount(), 0u);
    EXPECT_LE(static_cast<float>(coarse.triangleCount()), c.mostShare * static_cast<float>(full.triangleCount()));
    // Each vertex is the average of the ones in its cube: no further from
    // the nearest original than the cube's diagonal.
    for (const Vertex& v : coarse.vertices) {
      float nearest = 1e9f;
      for (const Vertex& o : full.vertices) nearest = std::min(nearest, glm::distance(v.position, o.position));
      EXPECT_LE(nearest, c.cell * std::sqrt(3.0f) + 1e-4f);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
  }
}

TEST(MeshSimplify, FlatFacesKeepTheirNormalsAndColoursStaySeparate) {
  const MeshData full = twoColourBox();
  const MeshData coarse = simplifiedMesh(full, 0.1f);
  EXPECT_EQ(coarse.triangleCount(), full.triangleCount());
  for (const Vertex& v : coarse.vertices) {
    const vec3 a = glm::abs(v.normal);
    EXPECT_NEAR(std::max({a.x, a.y, a.z}), 1.0f, 1e-5f) << "a face normal was bent";
    const bool red = v.color == vec4(1, 0, 0, 1), blue = v.color == vec4(0, 0, 1, 1);
    EXPECT_TRUE(red || blue) << "colours were mixed";
  }
}

TEST(MeshSimplify, AMeshInsideOneCellLeavesNothingAndNoCellLeavesItWhole) {
  MeshData sphere;
  sphere.append(sphereMesh(0.5f), trs({5, 5, 5}, quat(1, 0, 0, 0), vec3(1)));
  EXPECT_TRUE(simplifiedMesh(sphere, 10.0f).empty());
  EXPECT_EQ(simplifiedMesh(sphere, 0.0f).triangleCount(), sphere.triangleCount());
}

// One simplifier and one kept output, reused from a big mesh to smaller
// ones and back: each copy is what a fresh simplifier makes, nothing of the
// mesh before left in it.
TEST(MeshSimplify, AKeptSimplifierAndOutputGiveWhatFreshOnesGive) {
  const std::vector<SimplifyCase> cases = {
      {"big sphere", [] { return sphereMesh(0.5f, 96, 64); }, 0.05f, 1.0f},
      {"small torus", [] { return torusMesh(1.0f, 0.25f, 24, 8); }, 0.25f, 1.0f},
      {"two-colour box", twoColourBox, 0.1f, 1.0f},
      {"big sphere, uncut", [] { return sphereMesh(0.5f, 96, 64); }, 0.0f, 1.0f},
      {"small torus again", [] { return torusMesh(1.0f, 0.25f, 24, 8); }, 0.25f, 1.0f},
  };
  MeshSimplifier simplifier;
  MeshData kept;
  for (const SimplifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData full = c.build();
    simplifier.simplify(full, c.cell, kept);
    const MeshData fresh = simplifiedMesh(full, c.cell);
    EXPECT_EQ(kept.indices, fresh.indices);
    ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
    for (std::size_t i = 0; i < kept.vertices.size(); ++i) {
      EXPECT_EQ(kept.vertices[i].position, fresh.vertices[i].position);
      EXPECT_EQ(kept.vertices[i].normal, fresh.vertices[i].normal);
      EXPECT_EQ(kept.vertices[i].color, fresh.vertices[i].color);
    }
  }
}

}  // namespace
}  // namespace eng::test
