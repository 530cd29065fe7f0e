// Cost of drawing real game frames offscreen, as the window draws them
// (scene through its cameras, then the HUD), for every shipped level at two
// moments: the busiest frame of the run (most triangles drawn, usually with
// the finish in view) and the busiest frame at the tower while a finger
// holds the hair coming down. Each moment is found once by letting the
// autopilot play the level (so every level reaches its tower) and drawing
// every third frame at 540x960; then the level is played again to that
// frame, the same way, and the frame is drawn at full size again and again. Reports the
// median and p99 frame time (budget 16.7 ms), how long the draw calls
// themselves take (submit_ms), the CPU time of every thread per frame
// (cpu_ms), draw calls, triangles, items and heap allocations per frame;
// figures, not pass/fail. The loading cases draw the frames right after a
// level is built, while the renderer makes the coarse copies of its meshes
// a few at a time. The screen cases time whole frames as the window draws
// and presents them (into a surface's own framebuffer, then a swap) on each
// screen the player sees: her run, the win and lose screens, the settings
// popup, the privacy screen and the wardrobe, the game going on between the
// frames (so submit_ms there counts what the moving things cost the
// renderer). The last benchmark times only the CPU walk of a scene into a
// frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "app/game_view.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/runtime/engine.h"
#include "engine/services/ads.h"
#include "engine/ui/rect_transform.h"
#include "engine/store/settings_store.h"
#include "game/autopilot/autopilot.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "game/core/names.h"

#include "bench/level_files.h"
#include "tests/support/heap_counter.h"

using heap_counter::allocations;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestPlay = 120.0;

// The largest screen timed: the screen cases present into it.
constexpr int kSurfaceWidth = 1080, kSurfaceHeight = 1920;

// With a surface to present to where EGL offers one.
eng::OffscreenContext& context() {
  static std::unique_ptr<eng::OffscreenContext> c = [] {
    try {
      return std::make_unique<eng::OffscreenContext>(kSurfaceWidth, kSurfaceHeight);
    } catch (const eng::OffscreenUnavailable&) {
      return std::make_unique<eng::OffscreenContext>();
    }
  }();
  return *c;
}

// A level played from its start, one frame at a time, with a view to draw it.
class PlayedLevel {
 public:
  // `askConsent`: consent rules apply, so the privacy screen opens at the start.
  explicit PlayedLevel(const std::string& file, bool askConsent = false) {
    context();
    std::string error;
    view_ = GameView::create(engine_, TRESSES_FONT_FILE, error);
    if (!view_) throw std::runtime_error(error);
    tresses::GameSetup setup;
    tresses::GameOptions& options = setup.game;
    options.levelsPath = file;
    options.settingsOptions.consent.applies = askConsent;
    setup.autopilot = true;
    if (!tresses::assembleGame(engine_, setup, error)) throw std::runtime_error(error);
    pilot_ = engine_.scene().findComponent<autopilot>();
  }
  ~PlayedLevel() { view_.reset(); }

  long frames() const { return frames_; }
  // The tower has taken her over and the autopilot holds the hair coming down.
  bool atTower() const { return global::gameStatus() == status::tower; }
  bool over() const { return global::gameStatus() == status::win || global::gameStatus() == status::die; }

  // Hands the game back to nobody: the frames drawn from now on are a
  // player's, without the autopilot's label.
  void stopPiloting() { pilot_->switchOn(false); }

  void step() {
    engine_.frame(kFrame);
    ++frames_;
  }
  void steps(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) step();
  }

  // A finger's tap on the middle of the named button, as a player taps it.
  bool tap(std::string_view button) {
    eng::Object* o = engine_.scene().find(button);
    const auto* rect = o ? o->getComponent<eng::RectTransform>() : nullptr;
    if (!rect) return false;
    const eng::UiRect r = rect->screenRect();
    const eng::vec2 at{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    engine_.input().touchDown(0, at);
    step();
    engine_.input().touchUp(0, at);
    step();
    return true;
  }
  bool advertOpen() {
    const auto* ads = engine_.scene().system<eng::Ads>();
    return ads && (ads->interstitialOpen() || ads->rewardedOpen());
  }

  eng::Engine& engine() { return engine_; }
  GameView& view() { return *view_; }

 private:
  eng::SettingsStore store_;
  eng::Engine engine_{eng::EngineConfig{}, store_};
  eng::Scene::Current in_{engine_.scene()};  // the bench reads the game between frames
  std::unique_ptr<GameView> view_;
  autopilot* pilot_ = nullptr;
  long frames_ = 0;
};

// The frame numbers of a level's two busiest moments.
struct Moments {
  long run = 0, tower = 0;
};

const Moments& momentsOf(const std::string& file) {
  static std::map<std::string, Moments> found;
  if (auto it = found.find(file); it != found.end()) return it->second;
  PlayedLevel level(file);
  eng::Renderer& renderer = level.view().renderer();
  // The smaller size the frames are timed at: far meshes draw their coarse
  // copies by the pixels they cover, so a smaller screen would count other
  // (fewer) triangles than the timed frames draw, and pick other frames.
  const eng::RenderTargetId phone = renderer.createRenderTarget({.width = 540, .height = 960});
  renderer.finishCoarseCopies();  // else the first frames count full detail
  Moments m;
  int runMost = -1, towerMost = -1;
  while (!level.over() && static_cast<double>(level.frames()) * kFrame < kLongestPlay) {
    level.step();
    if (level.frames() % 3 != 0 || !level.view().draw(phone)) continue;
    const int triangles = level.view().lastDrawn().triangles;
    int& most = level.atTower() ? towerMost : runMost;
    if (triangles > most) {
      most = triangles;
      (level.atTower() ? m.tower : m.run) = level.frames();
    }
  }
  renderer.destroyRenderTarget(phone);
  return found.emplace(file, m).first->second;
}

// CPU time of the whole process, every thread, in seconds.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void gameFrame(benchmark::State& state, const std::string& file, bool tower) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const long at = tower ? momentsOf(file).tower : momentsOf(file).run;
  if (at == 0) {
    state.SkipWithError("the level never got there");
    return;
  }
  PlayedLevel level(file);
  while (level.frames() < at) level.step();
  level.stopPiloting();
  eng::Renderer& renderer = level.view().renderer();
  const eng::RenderTargetId target = renderer.createRenderTarget({.width = width, .height = height});
  renderer.finishCoarseCopies();  // as the frames of a running game would have (the loading cases count those)
  for (int i = 0; i < 3; ++i) level.view().draw(target);  // scratch buffers sized, shaders compiled
  glFinish();
  std::vector<double> ms, submitMs;
  ms.reserve(static_cast<std::size_t>(state.max_iterations));  // so the timings allocate nothing
  submitMs.reserve(static_cast<std::size_t>(state.max_iterations));
  const long allocationsBefore = allocations;
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    level.view().draw(target);
    const auto submitted = Clock::now();
    glFinish();  // the frame is only done when the pixels are
    const auto done = Clock::now();
    const double seconds = std::chrono::duration<double>(done - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000.0);
    submitMs.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
  }
  const double cpuPerFrame = (processCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  const long made = allocations - allocationsBefore;
  const eng::FrameStats& s = level.view().lastDrawn();
  const double median = percentile(ms, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = percentile(ms, 0.99);
  // Until the last draw call returns: the scene walk, batching and, on a
  // software renderer, vertex shading and binning; the rest is pixels.
  state.counters["submit_ms"] = percentile(submitMs, 0.5);
  // The work of every thread, the renderer's own included: steadier than the
  // wall clock on a busy machine.
  state.counters["cpu_ms"] = cpuPerFrame * 1000.0;
  state.counters["budget_used"] = median / (1000.0 / 60.0);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["items"] = s.itemsDrawn;
  state.counters["game_time"] = static_cast<double>(at) * kFrame;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  renderer.destroyRenderTarget(target);
}

// The frames right after a level is built, drawn as the window draws them:
// the ones that begin with meshes waiting for their coarse copies (which
// the renderer makes a few at a time), over the first seconds of play, as
// the start-up creates more meshes. Reports how many there are, what the
// slowest costs, and the heap allocations of their draws. The first frame
// sizes the view's scratch lists and makes no copies, so it is counted apart
// (allocs_first_frame); allocs_loading_frames is all the later ones
// together. Each figure is per level built.
void loadingFrames(benchmark::State& state, const std::string& file) {
  constexpr double kStartUp = 3.0;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  long firstAllocations = 0, loadingAllocations = 0, loadingFrames = 0;
  std::vector<double> ms;
  ms.reserve(4096);
  for (auto _ : state) {
    PlayedLevel level(file);
    eng::Renderer& renderer = level.view().renderer();
    const eng::RenderTargetId target = renderer.createRenderTarget({.width = width, .height = height});
    double seconds = 0.0;
    for (bool first = true; static_cast<double>(level.frames()) * kFrame < kStartUp; first = false) {
      level.step();
      const bool loading = first || renderer.coarseCopiesWaiting() > 0;
      using Clock = std::chrono::steady_clock;
      const long before = allocations;
      const auto start = Clock::now();
      level.view().draw(target);
      glFinish();
      const double took = std::chrono::duration<double>(Clock::now() - start).count();
      if (!loading) continue;
      (first ? firstAllocations : loadingAllocations) += allocations - before;
      if (first) continue;
      ++loadingFrames;
      seconds += took;
      ms.push_back(took * 1000.0);
    }
    state.SetIterationTime(seconds);
    renderer.destroyRenderTarget(target);
  }
  const auto perLevel = [&](long n) { return static_cast<double>(n) / static_cast<double>(state.iterations()); };
  state.counters["loading_frames"] = perLevel(loadingFrames);
  state.counters["loading_max_ms"] = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
  state.counters["loading_median_ms"] = ms.empty() ? 0.0 : percentile(ms, 0.5);
  state.counters["allocs_first_frame"] = perLevel(firstAllocations);
  state.counters["allocs_loading_frames"] = perLevel(loadingAllocations);
}


// The screens a player sees, each reached as a player reaches it.
enum class Screen { Run, Win, Lose, Settings, Privacy, Wardrobe };

// Plays `level` to the screen; false when it never shows.
bool reach(PlayedLevel& level, Screen screen, long runMoment) {
  // Until the end screen is up, no advert over it, and past its entrance.
  const auto waitForScreen = [&](const char* name) {
    for (int i = 0; i < 1200 && (level.advertOpen() || !level.engine().scene().find(name)); ++i) level.step();
    level.steps(1.0);
  };
  switch (screen) {
    case Screen::Run:
      while (level.frames() < runMoment) level.step();
      return global::gameStatus() == status::play;
    case Screen::Win:
      while (!level.over() && static_cast<double>(level.frames()) * kFrame < kLongestPlay) level.step();
      level.stopPiloting();
      waitForScreen("WinScreen");
      return global::gameStatus() == status::win;
    case Screen::Lose:
      // Nobody steers: she runs into what the level holds.
      level.stopPiloting();
      level.steps(0.5);
      level.tap("Canvas");
      while (!level.over() && static_cast<double>(level.frames()) * kFrame < kLongestPlay) level.step();
      waitForScreen("LoseScreen");
      return global::gameStatus() == status::die;
    case Screen::Settings:
      level.steps(4.0);
      level.stopPiloting();
      return level.tap("Settings") && (level.steps(1.0), true);
    case Screen::Privacy:
      level.stopPiloting();
      level.steps(1.0);
      return level.engine().scene().find("ConsentPanel") != nullptr;
    case Screen::Wardrobe:
      // From the cover, before the first tap starts her run; the girl turns.
      level.stopPiloting();
      level.steps(0.5);
      return level.tap("WardrobeButton") && (level.steps(1.0), level.engine().scene().find("WardrobeClose") != nullptr);
  }
  return false;
}

// Whole frames on one screen: drawn into the surface's framebuffer at the
// case's size and presented, the game playing one frame between two.
void screenFrame(benchmark::State& state, const std::string& file, Screen screen) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const long runMoment = screen == Screen::Run ? momentsOf(file).run : 0;
  PlayedLevel level(file, screen == Screen::Privacy);
  if (!reach(level, screen, runMoment)) {
    state.SkipWithError("the screen never showed");
    return;
  }
  eng::Scene& scene = level.engine().scene();
  scene.screen().width = width;
  scene.screen().height = height;
  level.view().renderer().finishCoarseCopies();
  using Clock = std::chrono::steady_clock;
  Clock::time_point submitted;
  const auto frame = [&] {
    level.view().present(scene);
    submitted = Clock::now();
    context().swap();
    glFinish();
  };
  for (int i = 0; i < 3; ++i) {
    level.step();
    frame();
  }
  std::vector<double> ms, submitMs;
  ms.reserve(static_cast<std::size_t>(state.max_iterations));
  submitMs.reserve(static_cast<std::size_t>(state.max_iterations));
  long drawAllocations = 0;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    level.step();
    const long before = allocations;
    const double cpuBefore = processCpuSeconds();
    const auto start = Clock::now();
    frame();
    cpuSeconds += processCpuSeconds() - cpuBefore;
    drawAllocations += allocations - before;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000.0);
    submitMs.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
  }
  const eng::FrameStats& s = level.view().lastDrawn();
  state.counters["median_ms"] = percentile(ms, 0.5);
  // Until the frame is handed over, as in the game frames: where a change
  // the game made since the last frame costs the renderer.
  state.counters["submit_ms"] = percentile(submitMs, 0.5);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  // Every thread's work (the rasteriser's too): steadier on a busy machine.
  state.counters["cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["allocs_per_frame"] = static_cast<double>(drawAllocations) / static_cast<double>(state.iterations());
}

// The CPU side alone: walking a scene of 400 mesh renderers into a frame.
void BM_SceneWalk(benchmark::State& state) {
  context();
  eng::Renderer renderer;
  const eng::MeshId coin = renderer.createMesh(eng::cylinderMesh(0.35f, 0.08f, 24));
  const eng::MeshId cube = renderer.createMesh(eng::roundedBoxMesh(eng::vec3(1), 0.1f, 3));
  eng::Scene scene;
  eng::Object& cam = scene.create(std::string(objectName::MainCamera));
  cam.setTag("MainCamera");
  const eng::Camera& camera = cam.addComponent<eng::Camera>();
  for (int i = 0; i < 400; ++i) {
    eng::Object& o = scene.create("piece");
    o.transform().setPosition({i * 0.5f, 0, 0});
    o.addComponent<eng::MeshRenderer>(i % 2 ? coin : cube, eng::Material{});
  }
  eng::SceneRenderer view(renderer);
  eng::Frame frame;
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

void registerAll() {
  for (const std::string& file : benchlevels::shipped()) {
    for (const bool tower : {false, true}) {
      const std::string name = "frame/" + benchlevels::stem(file) + (tower ? "/tower" : "/run");
      benchmark::RegisterBenchmark(name.c_str(), gameFrame, file, tower)
          ->Args({540, 960})
          ->Args({1080, 1920})
          ->Iterations(30)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const std::string& file : benchlevels::shipped()) {
    const std::string name = "loading/" + benchlevels::stem(file);
    benchmark::RegisterBenchmark(name.c_str(), loadingFrames, file)
        ->Args({540, 960})
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  const std::vector<std::string> files = benchlevels::shipped();
  const std::pair<const char*, Screen> screens[] = {{"run", Screen::Run},           {"win", Screen::Win},
                                                    {"lose", Screen::Lose},         {"settings", Screen::Settings},
                                                    {"privacy", Screen::Privacy},   {"wardrobe", Screen::Wardrobe}};
  if (!files.empty()) {
    // The busiest level, where a screen's overlay covers the most.
    const std::string& busiest = files.back();
    for (const auto& [name, screen] : screens) {
      benchmark::RegisterBenchmark((std::string("screen/") + name).c_str(), screenFrame, busiest, screen)
          ->Args({540, 960})
          ->Args({1080, 1920})
          ->Iterations(60)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("BM_SceneWalk", BM_SceneWalk)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
