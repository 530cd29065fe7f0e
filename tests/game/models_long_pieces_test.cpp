// Long pieces are drawn in sections of bounded size that cover their whole
// length, and the mesh store lets go of the looks nothing uses any more: a
// level of pits 10000 long, or a session of --watch saves of new lengths,
// holds no more mesh memory than a short one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "game/content/models/model.h"
#include "game/content/models/track_models.h"

namespace {

struct Extent {
  float minX = 1e30f, maxX = -1e30f;
  std::size_t biggestMesh = 0;  // vertices
  std::size_t meshMemory = 0;   // vertices of the distinct meshes
};

// Where the model's meshes reach along x, and how big they are. Sections
// sit at the root, moved along x only.
Extent extentOf(const models::Model& m) {
  Extent e;
  std::set<const eng::MeshData*> seen;
  for (const models::ModelPart& p : m.parts()) {
    if (!p.mesh) continue;
    const eng::Bounds b = p.mesh->bounds();
    e.minX = std::min(e.minX, b.min.x + p.pose.position.x);
    e.maxX = std::max(e.maxX, b.max.x + p.pose.position.x);
    e.biggestMesh = std::max(e.biggestMesh, p.mesh->vertices.size());
    if (seen.insert(p.mesh.get()).second) e.meshMemory += p.mesh->vertices.size();
  }
  return e;
}

TEST(ModelsLongPieces, SectionsCoverTheLengthAndNoMeshGrowsWithIt) {
  const struct {
    const char* what;
    std::function<models::Model(float)> build;
    float reachBeyond;  // how far the look stands out past its ends
  } kinds[] = {
      {"ground", models::groundModel, 0.0f},
      {"pit", models::pitModel, 0.12f},  // the far wall
  };
  for (const auto& kind : kinds) {
    const std::size_t shortMesh = extentOf(kind.build(8.0f)).biggestMesh;
    for (const float length : {8.0f, 31.9f, 32.0f, 33.0f, 100.5f, 2500.0f, 10000.0f}) {
      SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(length));
      const Extent e = extentOf(kind.build(length));
      EXPECT_NEAR(e.minX, -length * 0.5f, 0.01f);
      EXPECT_NEAR(e.maxX, length * 0.5f + kind.reachBeyond, 0.01f);
      EXPECT_LE(e.biggestMesh, 6 * shortMesh);
      EXPECT_LE(e.meshMemory, 20 * shortMesh);  // the whole sections are one shared mesh
    }
  }
}

// A long ground's sections meet without a face between them; its two ends
// stay closed, for the gaps between grounds.
TEST(ModelsLongPieces, AGroundsSectionsJoinOpenAndItsEndsStayClosed) {
  const float length = 100.0f;  // sections of 32, 32, 32 and 4
  const models::Model m = models::groundModel(length);
  ASSERT_EQ(m.parts().size(), 4u);
  std::multiset<int> facesAcross;  // x, in tenths, of the faces that face along the track
  for (const models::ModelPart& p : m.parts()) {
    const eng::MeshData& mesh = *p.mesh;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const eng::Vertex& v = mesh.vertices[mesh.indices[t]];
      if (std::abs(v.normal.x) > 0.99f) facesAcross.insert(static_cast<int>(std::lround((v.position.x + p.pose.position.x) * 10)));
    }
  }
  for (const float join : {-18.0f, 14.0f, 46.0f}) EXPECT_EQ(facesAcross.count(static_cast<int>(join * 10)), 0u) << join;
  EXPECT_GT(facesAcross.count(-500), 0u);
  EXPECT_GT(facesAcross.count(500), 0u);
}

TEST(ModelsLongPieces, TheStoreLetsGoOfLooksNothingHolds) {
  models::Model kept = models::pitModel(12.5f);
  const std::size_t before = models::sharedMeshCount();
  for (int save = 0; save < 50; ++save) {
    // A new length at every save, the old look dropped with its level.
    const models::Model m = models::pitModel(40.0f + 7.3f * static_cast<float>(save));
    EXPECT_FALSE(m.parts().empty());
  }
  EXPECT_LE(models::sharedMeshCount(), before + 8);
  // What is still held is still the same mesh.
  EXPECT_EQ(models::pitModel(12.5f).part(0).mesh, kept.part(0).mesh);
}

}  // namespace
