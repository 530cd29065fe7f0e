// The proof of the next generated level beside the real game: the autopilot
// plays the last hand-made level (15) of the game's own set from the cover,
// through the run and the tower, to its win screen and the Next tap, and on
// into level 16's first moments, while level 16 is proven a slice at a time;
// the same game is played again with no levels after the set (nothing to
// prove), so the difference is the proof's. Every frame is drawn at 540x960
// and presented, as the window does, and timed whole (the game's work, the
// proof's slice, the drawing and the swap).
//
// Figures: the frame-time distribution (p50_ms, p99_ms, max_ms, and
// over_16ms_share, the share of frames over 16.7 ms), the proof's own slices
// (slice_p99_ms, slice_max_ms), whether level 16 was
// proven before Next was tapped (proven_before_next), and over the frames she
// runs ("play") the heap allocations per frame and how many frames allocate
// (the aim is none more than the game alone). One iteration is one whole
// game with a fresh store, built outside the timing.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_view.h"
#include "bench/bench_main.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/session/assemble_game.h"
#include "game/session/generated_levels.h"

#include "tests/support/heap_counter.h"

using heap_counter::allocations;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kLastHandMade = 15;
constexpr int kMostFrames = 60 * 180;  // a game longer than three minutes has gone wrong
constexpr int kNextLevelFrames = 60;   // of level 16's start, after Next
constexpr double kDeadline = 1.0 / 60.0;

eng::OffscreenContext& context() {
  static eng::OffscreenContext c(kWidth, kHeight);
  return c;
}

struct GameFigures {
  std::vector<double> ms, sliceMs;
  long playFrames = 0, allocated = 0, allocating = 0;
  int provenBeforeNext = 0;
};

// Plays stored level 15 from the cover to a second into the level after it.
void playLastHandMade(bool proving, GameFigures& figures) {
  context();
  eng::SettingsStore store;
  store.set("level", kLastHandMade);
  store.set("loopLevel", kLastHandMade);
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in(engine.scene());  // the bench reads the game between frames
  std::string error;
  auto view = GameView::create(engine, TRESSES_FONT_FILE, error);
  if (!view) throw std::runtime_error(error);
  tresses::GameSetup setup;
  setup.game.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels";
  setup.generatedLevels = proving;
  setup.autopilot = true;
  if (!tresses::assembleGame(engine, setup, error)) throw std::runtime_error(error);
  engine.setScreenSize(kWidth, kHeight);
  engine.setPresenter(view.get());
  eng::Object* levelsObject = engine.scene().find("GeneratedLevels");
  const generatedLevels* levels = levelsObject ? levelsObject->getComponent<generatedLevels>() : nullptr;

  bool won = false;
  int afterNext = 0;
  for (int i = 0; i < kMostFrames && afterNext < kNextLevelFrames; ++i) {
    const bool playing = global::gameStatus() == status::play;
    if (global::gameStatus() == status::win && !won) won = true;
    const long before = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    engine.frame(kFrame);
    context().swap();
    glFinish();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.ms.push_back(took * 1000.0);
    if (levels) figures.sliceMs.push_back(levels->lastSliceSeconds() * 1000.0);
    if (won && afterNext == 0 && global::gameStatus() != status::win) {
      // Next was tapped this frame: was the level behind it ready?
      figures.provenBeforeNext += !levels || levels->ready(kLastHandMade + 1) ? 1 : 0;
    }
    if (won && global::gameStatus() != status::win) ++afterNext;
    if (!playing || won) continue;
    const long made = allocations.load() - before;
    figures.playFrames += 1;
    figures.allocated += made;
    figures.allocating += made > 0 ? 1 : 0;
  }
  engine.setPresenter(nullptr);
  view.reset();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void gameBeside(benchmark::State& state, bool proving) {
  GameFigures figures;
  for (auto _ : state) playLastHandMade(proving, figures);
  const double runs = static_cast<double>(state.iterations());
  const double frames = static_cast<double>(std::max<std::size_t>(figures.ms.size(), 1));
  const double over = static_cast<double>(
      std::count_if(figures.ms.begin(), figures.ms.end(), [](double ms) { return ms > kDeadline * 1000.0; }));
  state.counters["p50_ms"] = percentile(figures.ms, 0.5);
  state.counters["p99_ms"] = percentile(figures.ms, 0.99);
  state.counters["max_ms"] = figures.ms.empty() ? 0.0 : *std::max_element(figures.ms.begin(), figures.ms.end());
  state.counters["over_16ms_share"] = over / frames;
  state.counters["frames"] = frames / runs;
  // The proof's own part of the frames: steadier than the frames on a busy machine.
  if (!figures.sliceMs.empty()) {
    state.counters["slice_p99_ms"] = percentile(figures.sliceMs, 0.99);
    state.counters["slice_max_ms"] = *std::max_element(figures.sliceMs.begin(), figures.sliceMs.end());
  }
  state.counters["proven_before_next"] = static_cast<double>(figures.provenBeforeNext) / runs;
  const double playFrames = static_cast<double>(std::max(figures.playFrames, 1L));
  state.counters["allocs_per_frame"] = static_cast<double>(figures.allocated) / playFrames;
  state.counters["frames_allocating"] = static_cast<double>(figures.allocating) / runs;
}

void registerAll() {
  benchmark::RegisterBenchmark("proof_ahead/15_proving_16", gameBeside, true)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("proof_ahead/15_alone", gameBeside, false)->Iterations(1)->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
