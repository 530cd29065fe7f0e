/*
 * Draws the models into an offscreen picture, saves it as a PNG and prints what the drawing cost.
 * The context comes first because the renderer needs it, then the font, then the picture, which is
 * rendered and read back before it is written. Each stage that fails prints its reason and ends
 * with code 1.
 */
#include "app/gallery.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "game/content/models/gallery_picture.h"

int runGallery(const std::string& path, const std::string& fontPath) {
  // Declared outside the try blocks so that it outlives the renderer and the picture, whose
  // destructors run at the end of the second block.
  std::unique_ptr<eng::OffscreenContext> gl;
  try {
    gl = std::make_unique<eng::OffscreenContext>();
  } catch (const eng::OffscreenUnavailable& e) {
    std::fprintf(stderr, "tresses: --gallery needs OpenGL ES 3 through EGL: %s\n", e.what());
    return 1;
  }
  std::string error;
  auto font = eng::Font::load(fontPath, &error);
  if (!font) {
    std::fprintf(stderr, "tresses: --gallery: %s\n", error.c_str());
    return 1;
  }

  try {
    // The clock starts once the context and the font are ready, so their loading is left out of
    // the figure.
    const auto started = std::chrono::steady_clock::now();
    eng::Renderer renderer;
    models::GalleryPicture picture(renderer, font.get());
    picture.render();
    const eng::PixelImage image = picture.read();
    if (!eng::writePng(path, image, &error)) {
      std::fprintf(stderr, "tresses: --gallery: %s\n", error.c_str());
      return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const eng::FrameStats& stats = picture.stats();
    std::printf("gallery: %s\n  image %d x %d, %zu models, %zu meshes\n  draw calls %d, triangles %d, items %d\n"
                "  built and rendered in %.0f ms on %s\n",
                path.c_str(), image.width, image.height, picture.gallery().modelCount(), picture.meshesUploaded(),
                stats.drawCalls,
                stats.triangles, stats.itemsDrawn, ms, gl->description().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tresses: --gallery: %s\n", e.what());
    return 1;
  }
  return 0;
}
