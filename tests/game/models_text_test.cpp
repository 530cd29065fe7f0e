// Letters as meshes: the font covers what the game writes, with cheap
// stand-ins for far away, labels centre on their node, and a WorldText
// swaps its letters when the text changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/glyphs.h"
#include "game/content/models/world_text.h"
#include "game/content/models/model_instance.h"

namespace {

TEST(ModelsText, TheFontHasEveryCharacterTheGameWrites) {
  for (char c : std::string("0123456789x.+-!ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    SCOPED_TRACE(std::string(1, c));
    const models::MeshPtr mesh = models::glyphMesh(c);
    ASSERT_NE(mesh, nullptr);
    std::string error;
    EXPECT_TRUE(mesh->validate(&error)) << error;
    const eng::Bounds b = mesh->bounds();
    EXPECT_GT(b.size().y, 0.15f);
    EXPECT_LE(b.max.y, 1.25f);  // one line tall ('Q' dips a little below)
    EXPECT_GT(models::glyphAdvance(c), b.size().x * 0.99f);  // letters never overlap the next one
    EXPECT_LE(mesh->triangleCount(), 120u);  // a ruler of 199 labels stays cheap to draw
    // Far away it draws a stand-in with fewer triangles, its ink where
    // the letter's is but for the round ends it leaves out.
    ASSERT_NE(mesh->standIn, nullptr);
    EXPECT_LE(mesh->standIn->triangleCount() * 10, mesh->triangleCount() * 7);
    const eng::Bounds far = mesh->standIn->bounds();
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_NEAR(far.min[axis], b.min[axis], mesh->standInCell + 1e-4f);
      EXPECT_NEAR(far.max[axis], b.max[axis], mesh->standInCell + 1e-4f);
    }
  }
  EXPECT_EQ(models::glyphMesh('a'), models::glyphMesh('A'));  // lower case reads as upper case
  EXPECT_NE(models::glyphMesh('x'), models::glyphMesh('X'));  // but the multiplier sign is its own
}

TEST(ModelsText, UnknownCharactersAndSpacesLeaveAGap) {
  EXPECT_EQ(models::glyphMesh(' '), nullptr);
  EXPECT_EQ(models::glyphMesh('#'), nullptr);
  EXPECT_FLOAT_EQ(models::glyphAdvance('#'), models::glyphAdvance(' '));
  EXPECT_FLOAT_EQ(models::textWidth(""), 0.0f);
  EXPECT_GT(models::textWidth("x20.9"), models::textWidth("x2"));
}

TEST(ModelsText, LabelsAreCentredOnTheirNodeAtTheirHeight) {
  models::Model m("Sign");
  models::addText(m, -1, "Label", "x12.5", {}, 0.5f, {});
  const eng::Bounds b = m.bounds();
  EXPECT_NEAR(b.center().x, 0.0f, 0.03f);
  EXPECT_NEAR(b.center().y, 0.0f, 0.06f);
  EXPECT_NEAR(b.size().y, 0.5f * (1.0f + 2 * 0.085f + 0.07f), 0.02f);  // strokes, round ends, lower edge
  EXPECT_EQ(m.parts().size(), 1u + 5u);  // the node and five letters
}

int letterCount(eng::Object& label) {
  int n = 0;
  models::forEachPart(label, [&](eng::Object& o) {
    if (!o.isDestroyed() && o.getComponent<eng::MeshRenderer>()) ++n;
  });
  return n;
}

TEST(ModelsText, WorldTextReplacesItsLettersAndKeepsItsColour) {
  eng::Scene scene;
  eng::Object& label = scene.create("Label");
  const eng::Material white{.color = {1, 1, 1, 1}};
  auto& text = label.addComponent<models::WorldText>(0.5f, white);
  text.setText("x1.1");
  EXPECT_EQ(text.text(), "x1.1");
  EXPECT_EQ(letterCount(label), 4);
  text.setText("x20.9");
  scene.flushDestroyed();
  EXPECT_EQ(letterCount(label), 5);
  const eng::Material gold{.color = {1, 0.8f, 0.2f, 1}};
  text.setMaterial(gold);
  text.setText("x3");
  scene.flushDestroyed();
  EXPECT_EQ(letterCount(label), 2);
  models::forEachPart(label, [&](eng::Object& o) {
    if (auto* r = o.getComponent<eng::MeshRenderer>()) {
      EXPECT_EQ(r->material(), gold);
    }
  });
  text.setText("");
  scene.flushDestroyed();
  EXPECT_EQ(letterCount(label), 0);
}

}  // namespace
