// Renders the model gallery (every model of the game in one scene) offscreen
// and reports what a frame of it costs: draw calls, triangles and time. The
// gallery is a worst case for variety, with every mesh of the game in view.
// Also what a change of look costs and what the richest look adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/font.h"
#include "game/content/looks/wear_look.h"
#include "game/content/models/character_model.h"
#include "game/content/models/gallery_picture.h"
#include "game/content/models/gallery_scene.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/palette.h"
#include "game/wardrobe/catalogue.h"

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
  models::GalleryPicture picture(*g.renderer, font.get());
  const models::GallerySet& gallery = picture.gallery();

  for (auto _ : state) {
    picture.render();
    // Reading one frame back waits for the GPU, so the time is the frame's.
    benchmark::DoNotOptimize(picture.read());
  }
  const eng::FrameStats& stats = picture.stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["items"] = stats.itemsDrawn;
  state.counters["models"] = static_cast<double>(gallery.modelCount());
  state.counters["pixels"] = static_cast<double>(gallery.width()) * gallery.height();
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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

// Triangles a girl shows in a look.
std::size_t girlTriangles(const wardrobe::Look& look) {
  const models::Model m = models::characterModel(models::girlLook(look, models::palette::kHairBlue), "Runner");
  std::size_t n = 0;
  for (int i = 0; i < static_cast<int>(m.parts().size()); ++i) {
    bool shown = true;
    for (int k = i; k >= 0; k = m.part(k).parent) shown = shown && m.part(k).active;
    if (shown && m.part(i).mesh) n += m.part(i).mesh->triangleCount();
  }
  return n;
}

std::vector<wardrobe::Look> everyLook() {
  std::vector<wardrobe::Look> out;
  for (const wardrobe::Item& hair : wardrobe::catalogue()) {
    if (hair.kind != wardrobe::Kind::Hair) continue;
    for (const wardrobe::Item& outfit : wardrobe::catalogue()) {
      if (outfit.kind != wardrobe::Kind::Outfit) continue;
      out.push_back({std::string(hair.id), std::string(outfit.id), ""});
      for (const wardrobe::Item& extra : wardrobe::catalogue()) {
        if (extra.kind == wardrobe::Kind::Extras) out.push_back({std::string(hair.id), std::string(outfit.id), std::string(extra.id)});
      }
    }
  }
  return out;
}

// A change of look on a built girl (what the wardrobe's preview pays per
// tap), through every look; the counters give the triangles of the starting
// look and what the richest look adds to it.
void BM_WearLook(benchmark::State& state) {
  const std::vector<wardrobe::Look> looks = everyLook();
  const std::size_t starting = girlTriangles(wardrobe::startingLook());
  std::size_t richest = starting;
  for (const wardrobe::Look& look : looks) richest = std::max(richest, girlTriangles(look));
  eng::Scene scene;
  eng::Object& girl = models::addModel(scene, models::runnerModel());
  std::size_t next = 0;
  for (auto _ : state) {
    wearLook(girl, looks[next]);
    next = (next + 1) % looks.size();
  }
  state.counters["starting_look_triangles"] = static_cast<double>(starting);
  state.counters["richest_look_adds"] = static_cast<double>(richest - starting);
  state.counters["looks"] = static_cast<double>(looks.size());
}
BENCHMARK(BM_WearLook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
