// Cost of drawing a track-like frame offscreen: a few hundred meshes (ground
// pieces, coins, gates, glass, runners), blob shadows, particles and a HUD.
// Reports milliseconds per frame against the 16.7 ms budget and the draw
// calls a frame takes; both are figures, not pass/fail.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/font.h"

#include "tests/support/heap_counter.h"

using heap_counter::allocations;

namespace {

using namespace eng;

struct Gpu {
  OffscreenContext context;
  Renderer renderer;
  std::unique_ptr<Font> font = Font::load(std::string(TRESSES_SOURCE_DIR) + "/assets/fonts/DejaVuSans-Bold.ttf");
  MeshId ground, coin, cube, gate, ball, body;

  Gpu() {
    if (font) renderer.setFont(*font);
    ground = renderer.createMesh(boxMesh({10, 1, 6}));
    coin = renderer.createMesh(cylinderMesh(0.35f, 0.08f, 24));
    cube = renderer.createMesh(roundedBoxMesh(vec3(1), 0.1f, 3));
    gate = renderer.createMesh(torusMesh(1.2f, 0.12f, 32, 10));
    ball = renderer.createMesh(sphereMesh(0.5f));
    body = renderer.createMesh(capsuleMesh(0.3f, 1.2f));
  }
};

Gpu& gpu() {
  static Gpu g;
  return g;
}

// About 300 items along 200 m of track, the camera behind the runner at x = 20.
void fillTrack(Frame& f) {
  Gpu& g = gpu();
  const quat none(1, 0, 0, 0);
  f.camera = {.position = {14, 6, 0}, .rotation = euler(25, 90, 0), .fieldOfView = 60};
  for (int i = 0; i < 20; ++i) {
    f.items.push_back({g.ground, {.color = {0.95f, 0.85f, 0.6f, 1}}, trs({i * 10.0f, -0.5f, 0}, none, vec3(1))});
  }
  for (int i = 0; i < 200; ++i) {
    const vec3 p(20.0f + i * 0.9f, 0.6f, (i % 5 - 2) * 1.0f);
    f.items.push_back({g.coin, {.color = {1, 0.8f, 0.1f, 1}, .emission = {0.15f, 0.1f, 0}},
                       trs(p, euler(90, i * 7.0f, 0), vec3(1))});
  }
  for (int i = 0; i < 40; ++i) {
    f.items.push_back({g.cube, {.color = {0.3f + (i % 3) * 0.2f, 0.5f, 1, 1}},
                       trs({25.0f + i * 4, 0.5f, (i % 3 - 1) * 2.0f}, none, vec3(1))});
  }
  for (int i = 0; i < 12; ++i) {
    f.items.push_back({g.gate, {.color = {0.3f, 0.6f, 1, 0.6f}, .transparent = true},
                       trs({30.0f + i * 14, 1.5f, 0}, euler(0, 90, 0), vec3(1))});
  }
  for (int i = 0; i < 6; ++i) {
    const vec3 runner(20.0f + i * 3, 0, (i % 3 - 1) * 1.5f);
    f.items.push_back({g.body, {.color = {1, 0.6f, 0.75f, 1}}, trs(runner + vec3(0, 0.6f, 0), none, vec3(1))});
    f.items.push_back({g.ball, {.color = {1, 0.85f, 0.7f, 1}}, trs(runner + vec3(0, 1.45f, 0), none, vec3(0.6f))});
    f.shadows.push_back({.position = runner, .radius = 0.5f});
  }
  for (int i = 0; i < 150; ++i) {
    f.particles.push_back({.position = {22.0f + (i % 15) * 0.2f, 1.0f + (i / 15) * 0.2f, 0}, .size = 0.12f,
                           .color = {1, 0.4f, 0.8f, 1}, .rotation = i * 13.0f,
                           .shape = static_cast<ParticleShape>(i % 3)});
  }
}

void BM_RenderTrackFrame(benchmark::State& state) {
  Gpu& g = gpu();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const RenderTargetId target = g.renderer.createRenderTarget({.width = width, .height = height});
  Frame frame;
  fillTrack(frame);
  UiDrawList hud({1080, 1920});
  if (g.font) {
    g.font->drawText(hud, "LEVEL 12", {.size = 72, .align = TextAlign::Center}, {0, 1700, 1080, 150});
    g.font->drawText(hud, "Swipe to steer", {.size = 56, .align = TextAlign::Center}, {0, 300, 1080, 100});
  }
  hud.roundedRect({40, 1750, 260, 110}, 40, {1, 1, 1, 0.8f});
  frame.overlays.push_back(&hud);

  g.renderer.render(frame, target);  // first frame sizes the scratch buffers
  double seconds = 0;
  const long allocationsBefore = allocations;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    g.renderer.render(frame, target);
    glFinish();  // the frame is only done when the pixels are
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const FrameStats& s = g.renderer.lastFrameStats();
  const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["budget_used"] = ms / (1000.0 / 60.0);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["items"] = static_cast<double>(frame.items.size());
  state.counters["items_drawn"] = s.itemsDrawn;
  state.counters["triangles"] = s.triangles;
  g.renderer.destroyRenderTarget(target);
}
BENCHMARK(BM_RenderTrackFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The CPU side alone: walking a scene of 400 mesh renderers into a frame.
void BM_SceneWalk(benchmark::State& state) {
  Gpu& g = gpu();
  Scene scene;
  Object& cam = scene.create("Main Camera");
  cam.setTag("MainCamera");
  const Camera& camera = cam.addComponent<Camera>();
  for (int i = 0; i < 400; ++i) {
    Object& o = scene.create("piece");
    o.transform().setPosition({i * 0.5f, 0, 0});
    o.addComponent<MeshRenderer>(i % 2 ? g.coin : g.cube, Material{});
  }
  SceneRenderer view(g.renderer);
  Frame frame;
  view.collect(scene, camera, frame);
  const long allocationsBefore = allocations;
  for (auto _ : state) {
    frame.clear();
    view.collect(scene, camera, frame);
    benchmark::DoNotOptimize(frame.items.data());
  }
  state.counters["items"] = static_cast<double>(frame.items.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
