/*
 * Renders a scene of all the gallery's models once, without an engine or a frame loop, and saves
 * the picture as PNG. The GL context comes first because the renderer needs one, and the font is
 * loaded before any rendering starts. The gallery then sets the picture's size, which the screen,
 * the labels and the render target all share.
 */
#include "app/gallery.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/font.h"
#include "game/content/models/gallery_scene.h"
#include "game/content/models/model_instance.h"

int runGallery(const std::string& path, const std::string& fontPath) {
  // Declared outside the try blocks so that it outlives the renderer and the meshes, which are
  // destroyed at the end of the second block.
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
    const auto started = std::chrono::steady_clock::now();
    eng::Renderer renderer;
    renderer.setFont(*font);
    models::MeshLibrary meshes(&renderer);
    eng::Scene scene;
    // Must come before the gallery is built, so that its models find the library. The scene is
    // declared after the library and so is destroyed first, never left with a dangling pointer.
    scene.setSystem<models::MeshLibrary>(&meshes);
    const models::GallerySet gallery(scene);
    scene.screen().width = gallery.width();
    scene.screen().height = gallery.height();
    scene.startPending();

    eng::UiDrawList labels({static_cast<float>(gallery.width()), static_cast<float>(gallery.height())});
    gallery.drawLabels(labels, *font);
    const eng::RenderTargetId target = renderer.createRenderTarget({.width = gallery.width(), .height = gallery.height()});
    eng::SceneRenderer view(renderer);
    // A plain pale backdrop: the narrow lens would show one band of the sky anyway.
    view.environment.fog = false;
    view.environment.skyTop = view.environment.skyHorizon = view.environment.skyBottom = {0.86f, 0.9f, 0.98f};
    view.render(scene, target, {&labels});
    const eng::PixelImage image = renderer.readPixels(target);
    if (!eng::writePng(path, image, &error)) {
      std::fprintf(stderr, "tresses: --gallery: %s\n", error.c_str());
      return 1;
    }
    // The time includes starting the renderer, reading the pixels back and writing the PNG, but
    // not creating the context or loading the font.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const eng::FrameStats& stats = view.stats();
    std::printf("gallery: %s\n  image %d x %d, %zu models, %zu meshes\n  draw calls %d, triangles %d, items %d\n"
                "  built and rendered in %.0f ms on %s\n",
                path.c_str(), image.width, image.height, gallery.modelCount(), meshes.uploadedCount(), stats.drawCalls,
                stats.triangles, stats.itemsDrawn, ms, gl->description().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tresses: --gallery: %s\n", e.what());
    return 1;
  }
  return 0;
}
