// A kept scene: while a screen stands still behind its overlay, the scene
// is drawn once and its picture shown under every frame's overlays, which
// still change; a new size draws it afresh, letting go draws it live again,
// and pictures drawn into targets (screenshots) always draw it in full.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_shapes.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

class KeptSceneTest : public RenderTest {
 protected:
  void TearDown() override { renderer().keepScene(false); }
};

Frame boxFrame(MeshId box, vec3 colour) {
  Frame f;
  f.camera = {.position = {0, 0, -5}, .fieldOfView = 60};
  f.environment.fog = false;
  f.items.push_back({box, {.color = vec4(colour, 1)}, mat4(1.0f)});
  return f;
}

bool reddish(glm::u8vec4 c) { return c.r > 120 && c.g < 60; }
bool greenish(glm::u8vec4 c) { return c.g > 120 && c.r < 60; }
// Within blending's rounding of the colour.
bool near(glm::u8vec4 c, glm::u8vec4 expected) {
  const glm::ivec4 d = glm::abs(glm::ivec4(c) - glm::ivec4(expected));
  return std::max({d.r, d.g, d.b, d.a}) <= 2;
}

}  // namespace

TEST_F(KeptSceneTest, DrawsTheSceneOnceAndTheOverlaysEveryFrame) {
  const MeshId box = renderer().createMesh(boxMesh());
  UiDrawList ui({128, 96});
  Frame red = boxFrame(box, {0.9f, 0.1f, 0.1f});
  red.overlays.push_back(&ui);
  Frame green = boxFrame(box, {0.1f, 0.9f, 0.1f});
  green.overlays.push_back(&ui);

  renderer().keepScene(true);
  ASSERT_TRUE(reddish(renderScreenImage(red, 128, 96).at(64, 48)));
  const int keptTriangles = renderer().lastFrameStats().triangles;

  // The scene changed, the picture did not; the overlay drawn over it did.
  ui.rect({0, 0, 20, 20}, {0, 0, 1, 1});
  PixelImage image = renderScreenImage(green, 128, 96);
  EXPECT_TRUE(reddish(image.at(64, 48)));
  EXPECT_EQ(image.at(5, 90), glm::u8vec4(0, 0, 255, 255)) << "the overlay, bottom left";
  EXPECT_LT(renderer().lastFrameStats().triangles, keptTriangles) << "the scene's meshes were not drawn";

  // A target (a screenshot) draws the scene as it is.
  EXPECT_TRUE(greenish(renderImage(green, 128, 96).at(64, 48)));
  // Another size draws it again, and keeps that.
  EXPECT_TRUE(greenish(renderScreenImage(green, 96, 64).at(48, 32)));
  EXPECT_TRUE(greenish(renderScreenImage(red, 96, 64).at(48, 32)));

  renderer().keepScene(false);
  EXPECT_TRUE(reddish(renderScreenImage(red, 96, 64).at(48, 32))) << "let go: live again";
  renderer().destroyMesh(box);
}

// Under a dimmer over the whole screen, the overlays stand still with the
// scene; over it they show every change, and a frame that changed nothing
// looks like the one before.
TEST_F(KeptSceneTest, OverlaysUnderTheLastDimmerStandStillWithTheScene) {
  const MeshId box = renderer().createMesh(boxMesh());
  UiDrawList ui({128, 96});
  Frame frame = boxFrame(box, {0.9f, 0.1f, 0.1f});
  frame.overlays.push_back(&ui);
  ui.rect({0, 0, 20, 20}, {0, 0, 1, 1});         // under the dimmer
  ui.rect({0, 0, 128, 96}, {0, 0, 0, 0.5f});     // the dimmer
  ui.rect({108, 0, 20, 20}, {1, 1, 1, 1});       // over it
  renderer().keepScene(true);
  const PixelImage first = renderScreenImage(frame, 128, 96);
  EXPECT_TRUE(near(first.at(5, 90), {0, 0, 128, 255})) << "dimmed";
  EXPECT_EQ(renderScreenImage(frame, 128, 96).pixels, first.pixels) << "nothing changed";
  EXPECT_EQ(renderScreenImage(frame, 128, 96).pixels, first.pixels) << "nor now, drawn from the kept frame";

  ui.quads[0].color = {0, 1, 0, 1};
  ui.quads[2].color = {1, 1, 0, 1};
  const PixelImage changed = renderScreenImage(frame, 128, 96);
  EXPECT_TRUE(near(changed.at(5, 90), {0, 0, 128, 255})) << "under the dimmer: still as it was";
  EXPECT_TRUE(near(changed.at(120, 90), {255, 255, 0, 255})) << "over it: as it is";

  ui.quads[1].color = {0, 0, 0, 0.25f};
  EXPECT_TRUE(near(renderScreenImage(frame, 128, 96).at(5, 90), {0, 191, 0, 255})) << "the dimmer fading: drawn again";
  renderer().destroyMesh(box);
}

}  // namespace eng::test
