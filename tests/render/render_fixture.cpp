/*
 * Gives the render tests one GL context, renderer and font, built on first use and shared by the
 * whole process, so renderer state a test changes carries over to the next. Set-up trouble is kept
 * as text that SetUp turns into a failure. The helpers draw a frame, read it back with rows from
 * the top, and measure its pixels.
 */
#include "tests/render/render_fixture.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/offscreen/offscreen_context.h"

namespace eng::test {

namespace {

// Members are destroyed in reverse order, so the renderer goes while its context still exists.
struct Gpu {
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Font> font;
  std::string problem;
};

// Catching the exception lets the static finish initialising; one that escaped would make each
// later call try again.
Gpu& gpu() {
  static Gpu g = [] {
    Gpu made;
    try {
      // With a surface, so that frames drawn to the screen can be read too.
      try {
        made.context = std::make_unique<OffscreenContext>(kScreenWidth, kScreenHeight);
      } catch (const OffscreenUnavailable&) {
        made.context = std::make_unique<OffscreenContext>();
      }
      made.renderer = std::make_unique<Renderer>();
    } catch (const std::exception& e) {
      made.problem = e.what();
      return made;
    }
    std::string error;
    made.font = Font::load(TRESSES_FONT_FILE, &error);
    if (!made.font) made.problem = error;
    else made.renderer->setFont(*made.font);
    return made;
  }();
  return g;
}

}  // namespace

void RenderTest::SetUp() {
  // A fatal failure here makes GoogleTest skip the test body, which would use the missing objects.
  if (!gpu().problem.empty()) FAIL() << "render tests need an offscreen GL context: " << gpu().problem;
}

Renderer& RenderTest::renderer() { return *gpu().renderer; }
const Font& RenderTest::font() { return *gpu().font; }

PixelImage RenderTest::renderScreenImage(const Frame& frame, int width, int height) {
  renderer().renderToScreen(frame, width, height);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // GL's first row is the bottom one: at height 96, image row 0 comes from GL row 95.
      const std::uint8_t* p = &rows[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)) * 4];
      image.set(x, y, {p[0], p[1], p[2], p[3]});
    }
  }
  return image;
}

PixelImage RenderTest::renderImage(const Frame& frame, int width, int height) {
  const RenderTargetId target = renderer().createRenderTarget({.width = width, .height = height});
  renderer().render(frame, target);
  PixelImage image = renderer().readPixels(target);
  renderer().destroyRenderTarget(target);
  return image;
}

void RenderTest::keep(const PixelImage& image, const std::string& name) {
  const char* folder = std::getenv("TRESSES_TEST_OUTPUT");
  if (folder && *folder) writePng(std::string(folder) + "/" + name + ".png", image);
}

glm::vec4 meanColor(const PixelImage& image, int x0, int y0, int x1, int y1) {
  glm::vec4 sum(0.0f);
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      sum += glm::vec4(image.at(x, y));
      ++n;
    }
  }
  // An empty box gives zero instead of dividing by zero.
  return n ? sum / static_cast<float>(n) : sum;
}

int countDiffering(const PixelImage& image, glm::u8vec4 background, int tolerance, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Signed ints keep 10 - 20 at -10, where bytes would wrap to 246.
      const glm::ivec4 d = glm::abs(glm::ivec4(image.at(x, y)) - glm::ivec4(background));
      if (d.r > tolerance || d.g > tolerance || d.b > tolerance) ++n;
    }
  }
  return n;
}

}  // namespace eng::test
