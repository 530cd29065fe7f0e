// The proof of the next generated level beside a live run: the autopilot
// plays the last hand-made level (15) of the game's own set from the tap to
// the finish line while level 16 is proven a slice at a time, and the same
// run is played again with no levels after the set (nothing to prove), so
// the difference is the proof's. Figures over the frames she runs ("play"):
// heap allocations per frame and how many frames allocate (the aim is none
// more than the run alone), the longest frame (the proof's slice included)
// and the mean. One iteration is one whole run with a fresh store, built
// outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/autopilot/autopilot.h"
#include "game/session/generated_levels.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "game/core/names.h"

#include "tests/support/heap_counter.h"

using heap_counter::allocations;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLastHandMade = 15;
constexpr int kMostFrames = 60 * 120;  // a run longer than two minutes has gone wrong

struct RunFigures {
  long frames = 0, allocated = 0, allocating = 0;
  double seconds = 0.0, longest = 0.0;
};

// Plays stored level 15 from the start to the finish line.
void playLastHandMade(bool proving, RunFigures& figures) {
  eng::SettingsStore store;
  store.set("level", kLastHandMade);
  store.set("loopLevel", kLastHandMade);
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in(engine.scene());  // the bench reads the game between frames
  tresses::GameSetup setup;
  tresses::GameOptions& options = setup.game;
  options.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels";
  setup.generatedLevels = proving;
  setup.autopilot = true;
  std::string error;
  if (!tresses::assembleGame(engine, setup, error)) throw std::runtime_error(error);
  for (int i = 0; i < kMostFrames && global::gameStatus() != status::play; ++i) engine.frame(kFrame);
  for (int i = 0; i < kMostFrames && global::gameStatus() == status::play; ++i) {
    const long before = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    engine.frame(kFrame);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long made = allocations.load() - before;
    figures.frames += 1;
    figures.allocated += made;
    figures.allocating += made > 0 ? 1 : 0;
    figures.seconds += took;
    figures.longest = std::max(figures.longest, took);
  }
}

void runBeside(benchmark::State& state, bool proving) {
  RunFigures figures;
  for (auto _ : state) playLastHandMade(proving, figures);
  const double frames = static_cast<double>(std::max(figures.frames, 1L));
  const double runs = static_cast<double>(state.iterations());
  state.counters["play_frames"] = frames / runs;
  state.counters["allocs_per_frame"] = static_cast<double>(figures.allocated) / frames;
  state.counters["frames_allocating"] = static_cast<double>(figures.allocating) / runs;
  state.counters["max_frame_ms"] = figures.longest * 1000.0;
  state.counters["mean_frame_ms"] = figures.seconds * 1000.0 / frames;
}

void registerAll() {
  benchmark::RegisterBenchmark("proof_ahead/15_proving_16", runBeside, true)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("proof_ahead/15_alone", runBeside, false)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
