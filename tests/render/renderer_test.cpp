// Real frames through the offscreen context, checked by their pixels.
#include <gtest/gtest.h>

#include "engine/render/mesh_shapes.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// A camera 5 units in front of the origin looking along +z; no fog.
Frame basicFrame() {
  Frame f;
  f.camera = {.position = {0, 0, -5}, .fieldOfView = 60};
  f.environment.fog = false;
  return f;
}

class RendererTest : public RenderTest {};

TEST_F(RendererTest, RedBoxInTheCentreOverTheSky) {
  Frame frame = basicFrame();
  const MeshId box = renderer().createMesh(boxMesh());
  frame.items.push_back({box, {.color = {0.9f, 0.1f, 0.1f, 1}}, mat4(1.0f)});
  const Image image = renderImage(frame, 128, 96);
  keep(image, "red_box");

  const glm::vec4 centre = meanColor(image, 60, 44, 68, 52);
  EXPECT_GT(centre.r, 120.0f);
  EXPECT_LT(centre.g, 50.0f);
  EXPECT_LT(centre.b, 50.0f);
  // Corners show the sky: blue dominates and nothing is black.
  for (glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(125, 2), glm::ivec2(2, 93), glm::ivec2(125, 93)}) {
    const glm::u8vec4 c = image.at(corner.x, corner.y);
    EXPECT_GT(c.b, c.r) << "at " << corner.x << "," << corner.y;
    EXPECT_GT(c.b, 150) << "at " << corner.x << "," << corner.y;
  }
  // The box covers about a fifth of the height (1 unit at 5 units, fov 60).
  int redRows = 0;
  for (int y = 0; y < image.height; ++y) {
    const glm::u8vec4 c = image.at(64, y);
    if (c.r > 100 && c.g < 60) ++redRows;
  }
  EXPECT_NEAR(redRows, 96 * (1.0f / (2 * 4.5f * std::tan(30 * kDeg2Rad))), 3);
  EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, 1);
  renderer().destroyMesh(box);
}

}  // namespace
}  // namespace eng::test
