// Renders the model gallery (every model of the game in one scene) offscreen
// and reports what a frame of it costs: draw calls, triangles and time. The
// gallery is a worst case for variety, with every mesh of the game in view.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/font.h"
#include "game/content/models/gallery_scene.h"
#include "game/content/models/model_instance.h"

namespace {

// One GL context for the whole run; null with the reason when there is none.
struct Gpu {
  std::unique_ptr<eng::OffscreenContext> context;
  std::unique_ptr<eng::Renderer> renderer;
  std::string error;
};

Gpu& gpu() {
  static Gpu g = [] {
    Gpu out;
    try {
      out.context = std::make_unique<eng::OffscreenContext>();
      out.renderer = std::make_unique<eng::Renderer>();
    } catch (const std::exception& e) {
      out.error = e.what();
    }
    return out;
  }();
  return g;
}

void BM_GalleryFrame(benchmark::State& state) {
  Gpu& g = gpu();
  if (!g.renderer) {
    state.SkipWithError(("no offscreen GL: " + g.error).c_str());
    return;
  }
  auto font = eng::Font::load(TRESSES_FONT_FILE);
  if (font) g.renderer->setFont(*font);
  models::MeshLibrary meshes(g.renderer.get());
  eng::Scene scene;
  scene.setSystem<models::MeshLibrary>(&meshes);
  const models::GallerySet gallery(scene);
  scene.screen().width = gallery.width();
  scene.screen().height = gallery.height();
  scene.startPending();
  eng::UiDrawList labels({static_cast<float>(gallery.width()), static_cast<float>(gallery.height())});
  if (font) gallery.drawLabels(labels, *font);
  const eng::RenderTargetId target = g.renderer->createRenderTarget({.width = gallery.width(), .height = gallery.height()});
  eng::SceneRenderer view(*g.renderer);
  view.environment.fog = false;

  for (auto _ : state) {
    view.render(scene, target, {&labels});
    // Reading one frame back waits for the GPU, so the time is the frame's.
    benchmark::DoNotOptimize(g.renderer->readPixels(target));
  }
  const eng::FrameStats& stats = view.stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["items"] = stats.itemsDrawn;
  state.counters["models"] = static_cast<double>(gallery.modelCount());
  state.counters["pixels"] = static_cast<double>(gallery.width()) * gallery.height();
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  g.renderer->destroyRenderTarget(target);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Building every model and its objects (what a level load pays for pieces).
void BM_GalleryBuild(benchmark::State& state) {
  for (auto _ : state) {
    eng::Scene scene;
    const models::GallerySet gallery(scene);
    benchmark::DoNotOptimize(gallery.modelCount());
  }
}
BENCHMARK(BM_GalleryBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
