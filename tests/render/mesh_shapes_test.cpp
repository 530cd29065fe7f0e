// The procedural shapes: closed, outward-facing, the size they claim.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/mesh_shapes.h"

namespace eng::test {
namespace {

// Builds procedural shapes from ordinary and extreme arguments and checks their geometry on the
// CPU: valid indices, unit normals, winding, size and centring. shapeCases is the shared table,
// pairing a builder with the full extents its mesh should have; the first two tests walk it and
// build each mesh afresh. The others cover bent tubes, nonsense arguments, and appending and
// validating mesh data. Winding is right when cross(b - a, c - a) points the same way as the
// vertex normals. A new row is picked up by both walking tests, so a shape that is not a convex
// solid must also be skipped by name in the second.
struct ShapeCase {
  std::string name;
  std::function<MeshData()> build;
  vec3 expectedSize;
};

// Sizes follow from the arguments: a torus of radii 1 and 0.25 is 2 * (1 + 0.25) = 2.5 across and
// 0.5 high. Out-of-range arguments are limited: a capsule of radius 0.5 and height 0.2 still has
// both caps and so is 1 high, and a rounded box keeps its size however large the radius.
std::vector<ShapeCase> shapeCases() {
  return {
      {"box", [] { return boxMesh({1, 2, 3}); }, {1, 2, 3}},
      {"rounded box", [] { return roundedBoxMesh({1, 2, 3}, 0.25f, 4); }, {1, 2, 3}},
      {"rounded box, radius past half the side", [] { return roundedBoxMesh({1, 1, 1}, 5.0f, 3); }, {1, 1, 1}},
      {"sphere", [] { return sphereMesh(0.5f, 24, 16); }, {1, 1, 1}},
      {"capsule", [] { return capsuleMesh(0.25f, 2.0f); }, {0.5f, 2, 0.5f}},
      {"capsule shorter than its caps", [] { return capsuleMesh(0.5f, 0.2f); }, {1, 1, 1}},
      {"cylinder", [] { return cylinderMesh(0.5f, 3.0f, 24); }, {1, 3, 1}},
      {"cone", [] { return coneMesh(1.0f, 2.0f, 32); }, {2, 2, 2}},
      {"torus", [] { return torusMesh(1.0f, 0.25f, 32, 12); }, {2.5f, 0.5f, 2.5f}},
      {"plane", [] { return planeMesh({4, 2}, 3); }, {4, 0, 2}},
      {"quad", [] { return quadMesh({2, 1}); }, {2, 1, 0}},
      {"tube", [] {
         // The repeated point makes a segment of no length, which has no direction of its own. The
         // single radius serves all the points.
         const vec3 path[] = {{0, -1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}};
         const float radius[] = {0.25f};
         return tubeMesh(path, radius, 12);
       }, {0.5f, 2, 0.5f}},
  };
}

TEST(MeshShapes, EveryTriangleFacesItsNormalsAndTheSizeIsRight) {
  for (const ShapeCase& c : shapeCases()) {
    SCOPED_TRACE(c.name);
    const MeshData m = c.build();
    std::string error;
    ASSERT_TRUE(m.validate(&error)) << error;
    ASSERT_GT(m.triangleCount(), 0u);
    for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    int facingAway = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const Vertex& a = m.vertices[m.indices[i]];
      const Vertex& b = m.vertices[m.indices[i + 1]];
      const Vertex& cc = m.vertices[m.indices[i + 2]];
      // The cross product is zero for a triangle without area, so the <= below counts collapsed
      // triangles as well as reversed ones.
      const vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
      if (glm::dot(face, a.normal + b.normal + cc.normal) <= 0.0f) ++facingAway;
    }
    EXPECT_EQ(facingAway, 0);
    const vec3 size = m.bounds().size();
    // Two percent of the side, but never under 0.02, so the zero-thickness sides of the plane and
    // quad have some slack too.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.expectedSize[k], 0.02f * std::max(1.0f, c.expectedSize[k]));
    EXPECT_NEAR(glm::length(m.bounds().center()), 0.0f, 1e-4f);
  }
}

// Closed solids have outward normals: the vertex normal points away from the
// centre (the mesh is convex for these shapes).
TEST(MeshShapes, ConvexSolidsPointOutward) {
  for (const ShapeCase& c : shapeCases()) {
    // The torus's inner side faces its centre, and the plane and quad are flat sheets that enclose
    // nothing.
    if (c.name == "torus" || c.name == "plane" || c.name == "quad") continue;
    SCOPED_TRACE(c.name);
    for (const Vertex& v : c.build().vertices) {
      if (glm::length(v.position) > 1e-4f) {
        ASSERT_GE(glm::dot(v.normal, v.position), -1e-4f);
      }
    }
  }
}

TEST(MeshShapes, TubeFollowsABentPathWithItsRadii) {
  const vec3 path[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  const float radii[] = {0.2f, 0.15f, 0.1f, 0.05f};
  const MeshData tube = tubeMesh(path, radii, 8);
  ASSERT_TRUE(tube.validate());
  // Every ring vertex sits at its point's radius from the path.
  for (std::size_t ring = 0; ring < 4; ++ring) {
    // A ring holds nine vertices, one more than its eight sides, hence the stride of 9: ring 2
    // starts at vertex 18. This relies on tubeMesh storing the rings first, in path order.
    for (int j = 0; j <= 8; ++j) {
      EXPECT_NEAR(glm::distance(tube.vertices[ring * 9 + j].position, path[ring]), radii[ring], 1e-5f);
    }
  }
  int facingAway = 0;
  for (std::size_t i = 0; i < tube.indices.size(); i += 3) {
    const Vertex& a = tube.vertices[tube.indices[i]];
    const Vertex& b = tube.vertices[tube.indices[i + 1]];
    const Vertex& c = tube.vertices[tube.indices[i + 2]];
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal) <= 0) {
      ++facingAway;
    }
  }
  EXPECT_EQ(facingAway, 0);
  const vec3 single[] = {{1, 2, 3}, {1, 2, 3}};
  // Two equal points leave no length to sweep along, so the result is an empty mesh.
  EXPECT_TRUE(tubeMesh(single, radii).empty());
}

TEST(MeshShapes, QuadFacesACameraLookingAlongZ) {
  const MeshData q = quadMesh();
  for (const Vertex& v : q.vertices) EXPECT_EQ(v.normal, vec3(0, 0, -1));
  const MeshData p = planeMesh();
  for (const Vertex& v : p.vertices) EXPECT_EQ(v.normal, vec3(0, 1, 0));
}

TEST(MeshShapes, NonsenseArgumentsStillGiveValidMeshes) {
  // Zero or negative counts, radii and sides, and a torus thicker than its ring. Only validity is
  // asked for, not a particular shape.
  const MeshData meshes[] = {sphereMesh(-1.0f, 0, -3), cylinderMesh(0.5f, 1.0f, 1), torusMesh(0.1f, 0.5f, 2, 2),
                             roundedBoxMesh({-1, 2, 2}, -0.3f, -2), planeMesh({1, 1}, 0)};
  for (const MeshData& m : meshes) EXPECT_TRUE(m.validate());
}

TEST(MeshData, AppendMovesTintsAndKeepsWindingUnderMirroring) {
  MeshData model = boxMesh();
  model.setColor({1, 0, 0, 1});
  // Scaling x by -1 reverses the winding, so append has to turn each triangle round to keep it
  // facing outward. The copy spans x from 2.5 to 3.5.
  const mat4 mirrored = trs({3, 0, 0}, quat(1, 0, 0, 0), {-1, 1, 1});
  model.append(boxMesh(), mirrored, {0, 0, 1, 1});
  ASSERT_EQ(model.vertices.size(), 48u);
  EXPECT_EQ(model.vertices[0].color, vec4(1, 0, 0, 1));
  EXPECT_EQ(model.vertices[24].color, vec4(0, 0, 1, 1));
  EXPECT_NEAR(model.bounds().max.x, 3.5f, 1e-5f);
  // A box has 24 vertices and 36 indices, so the appended copy starts at vertex 24 and index 36.
  for (std::size_t i = 36; i < model.indices.size(); i += 3) {
    const Vertex& a = model.vertices[model.indices[i]];
    const Vertex& b = model.vertices[model.indices[i + 1]];
    const Vertex& c = model.vertices[model.indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
    EXPECT_GT(glm::dot(a.normal, a.position - vec3(3, 0, 0)), 0.0f);  // still outward
  }
}

TEST(MeshData, ValidateNamesTheFault) {
  MeshData m = boxMesh();
  m.indices.push_back(0);
  std::string error;
  EXPECT_FALSE(m.validate(&error));
  EXPECT_NE(error.find("multiple of 3"), std::string::npos);
  // Brings the count from 37 to 39, a multiple of 3 again, so validate gets as far as the index
  // 99, which is past the 24 vertices.
  m.indices.insert(m.indices.end(), {1, 99});
  EXPECT_FALSE(m.validate(&error));
  EXPECT_NE(error.find("99"), std::string::npos);
  MeshData nan = quadMesh();
  nan.vertices[1].position.y = std::nanf("");
  EXPECT_FALSE(nan.validate(&error));
  EXPECT_NE(error.find("not finite"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
