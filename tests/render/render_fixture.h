// Shared GPU set-up for render tests: one offscreen GLES 3 context and one
// renderer per test program (EGL allows one context at a time here). When
// EGL cannot give a context every GPU test fails with EGL's reason, so a
// missing driver never passes silently.
//
// Set TRESSES_TEST_OUTPUT to a folder to keep each test's frames as PNGs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"

namespace eng::test {

// The size of the screen (a surface) frames are drawn to.
constexpr int kScreenWidth = 256, kScreenHeight = 256;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;

  Renderer& renderer();
  const Font& font();
  // Renders into a fresh target of that size and reads it back.
  PixelImage renderImage(const Frame& frame, int width, int height);
  // Draws to the screen (a surface of kScreenWidth x kScreenHeight; the
  // frame at most that big) and reads it back.
  PixelImage renderScreenImage(const Frame& frame, int width, int height);
  // Writes the image to $TRESSES_TEST_OUTPUT/<name>.png when that is set.
  void keep(const PixelImage& image, const std::string& name);
};

// Mean colour of the pixels in [x0, x1) x [y0, y1) (rows from the top).
glm::vec4 meanColor(const PixelImage& image, int x0, int y0, int x1, int y1);
// Pixels in the box whose colour differs from `background` by more than `tolerance` in any channel.
int countDiffering(const PixelImage& image, glm::u8vec4 background, int tolerance, int x0, int y0, int x1, int y1);

}  // namespace eng::test
