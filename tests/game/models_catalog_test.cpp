// Every model of the catalog builds sound meshes and turns into objects
// part for part.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/catalog.h"
#include "game/content/models/model_instance.h"

namespace {

// The count includes the root itself, which is why the instance test expects one more than the
// number of parts.
int countObjects(eng::Object& root) {
  int n = 0;
  models::forEachPart(root, [&](eng::Object&) { ++n; });
  return n;
}

TEST(ModelsCatalog, EveryModelValidatesAndHasASensibleSize) {
  ASSERT_GE(models::catalog().size(), 30u);
  for (const models::CatalogEntry& entry : models::catalog()) {
    SCOPED_TRACE(entry.label);
    const models::Model model = entry.build();
    std::string error;
    EXPECT_TRUE(model.validate(&error)) << error;
    EXPECT_GT(model.triangleCount(), 0u);
    const eng::Bounds b = model.bounds();
    // The longest side of the bounding box, so a flat or thin model passes as long as one side is
    // large enough.
    const float extent = std::max({b.size().x, b.size().y, b.size().z});
    EXPECT_GT(extent, 0.3f);   // seen at all
    EXPECT_LT(extent, 30.0f);  // no runaway vertex
    for (const models::ModelPart& part : model.parts()) {
      // Pivots carry no mesh and have no normals to check.
      if (!part.mesh) continue;
      for (const eng::Vertex& v : part.mesh->vertices) {
        // Lighting expects unit normals. ASSERT ends the test at the first bad one instead of
        // reporting every vertex of a broken mesh.
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << part.name;
      }
    }
  }
}

TEST(ModelsCatalog, InstancesHaveOneObjectPerPartWithTheirMeshes) {
  for (const models::CatalogEntry& entry : models::catalog()) {
    SCOPED_TRACE(entry.label);
    eng::Scene scene;
    const models::Model model = entry.build();
    eng::Object& root = models::addModel(scene, model);
    EXPECT_EQ(root.name(), model.name());
    EXPECT_EQ(countObjects(root), static_cast<int>(model.parts().size()) + 1);
    int withMesh = 0, renderers = 0;
    for (const models::ModelPart& part : model.parts()) {
      EXPECT_NE(models::findPart(root, part.name), nullptr) << part.name;
      if (part.mesh) ++withMesh;
    }
    models::forEachPart(root, [&](eng::Object& o) {
      if (o.getComponent<eng::MeshRenderer>()) ++renderers;
    });
    // Equal counts mean that pivots get an object but no renderer.
    EXPECT_EQ(renderers, withMesh);
    if (entry.prepare) entry.prepare(root);  // staging for pictures never throws
  }
}

// Compares the mesh pointers, not their vertices: two builds of the first catalog entry must point
// at the very same meshes.
TEST(ModelsCatalog, SharedMeshesAreBuiltOnce) {
  const models::Model a = models::catalog().front().build();
  const models::Model b = models::catalog().front().build();
  ASSERT_EQ(a.parts().size(), b.parts().size());
  for (std::size_t i = 0; i < a.parts().size(); ++i) EXPECT_EQ(a.parts()[i].mesh, b.parts()[i].mesh);
}

TEST(ModelsCatalog, WithoutARendererMeshIdsStayNullAndTheMeshIsKept) {
  eng::Scene scene;
  models::MeshLibrary library;  // no renderer: headless
  // Set before addModel(), so the library is already there when the model's objects are made.
  scene.setSystem<models::MeshLibrary>(&library);
  eng::Object& root = models::addModel(scene, models::catalog().front().build());
  eng::Object* head = models::findPart(root, "Head");
  ASSERT_NE(head, nullptr);
  EXPECT_FALSE(head->getComponent<eng::MeshRenderer>()->mesh());
  // MeshSource holds on to the geometry while the renderer's mesh id is null, so the mesh is not
  // lost for want of an upload.
  ASSERT_NE(head->getComponent<models::MeshSource>(), nullptr);
  EXPECT_FALSE(head->getComponent<models::MeshSource>()->mesh()->empty());
  library.bindAll(scene);  // still nothing to bind to, and no crash
  EXPECT_EQ(library.uploadedCount(), 0u);
}

// A parent is -1 for none or the index of a part already added. After "A" that leaves -1 and 0, so
// 5 and -2 both throw, and a refused part must not stay in the list.
TEST(ModelsCatalog, AModelRefusesAParentThatIsNotAnEarlierPart) {
  models::Model m("Broken");
  m.addPivot("A", -1);
  EXPECT_THROW(m.addPivot("B", 5), std::invalid_argument);
  EXPECT_THROW(m.addPivot("C", -2), std::invalid_argument);
  EXPECT_EQ(m.parts().size(), 1u);
}

TEST(ModelsCatalog, EmbeddingKeepsTheOtherModelsTreeUnderItsNode) {
  models::Model inner("Inner", models::at({0, 1, 0}));
  const int a = inner.addPivot("A", -1, models::at({1, 0, 0}));
  inner.addPivot("B", a, models::at({0, 0, 1}));
  models::Model outer("Outer");
  const int base = outer.embed(inner, -1, models::at({5, 0, 0}));
  EXPECT_EQ(outer.part(base).name, "Inner");
  const int b = outer.find("B");
  ASSERT_GE(b, 0);
  // Indices shift on embedding: "A" is 0 in inner but comes after the embedded node in outer, so
  // the parent is looked up by name instead of compared with a.
  EXPECT_EQ(outer.part(b).parent, outer.find("A"));
  // The offsets add up along the chain: (5, 0, 0) for the embedding, (0, 1, 0) for inner's own
  // root, (1, 0, 0) for "A" and (0, 0, 1) for "B" give (6, 1, 1). Losing inner's root transform
  // would leave y at 0.
  const eng::vec3 p = eng::vec3(outer.modelMatrix(b) * eng::vec4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(p, eng::vec3(6, 1, 1)), 0.0f, 1e-5f);
}

}  // namespace
