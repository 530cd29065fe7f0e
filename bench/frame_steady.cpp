// One steady frame of a level: logic, physics, delayed calls, tweens,
// clips and the after-frame work, without drawing. Reports the time a frame
// takes against the 16.7 ms budget and the heap allocations a steady frame
// makes (the aim is none), pickups and gates included. The runner is kept
// running: when a run ends (or nears the finish) the level restarts outside
// the timing. Every shipped level runs, and the first one stretched 100x
// (bench/level_files.h): a frame there should cost what it costs in the
// level it was made from. The computer player steers her, and its own cost
// per frame is reported beside the game's (autopilot_ms): it reads the scene
// and plans ahead of the frame, timed apart from it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/autopilot/autopilot.h"
#include "game/session/assemble_game.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/player/player.h"

#include "bench/level_files.h"
#include "tests/support/heap_counter.h"
#include "game/core/names.h"

using heap_counter::allocations;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Running {
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in{engine.scene()};  // the bench reads the game between frames
  autopilot* pilot = nullptr;

  explicit Running(const std::string& levelFile) {
    tresses::GameSetup setup;
    tresses::GameOptions& options = setup.game;
    options.levelsPath = levelFile;
    std::string error;
    setup.autopilot = true;
    if (!tresses::assembleGame(engine, setup, error)) throw std::runtime_error(error);
    pilot = engine.scene().findComponent<autopilot>();
    if (!pilot) throw std::runtime_error("the game has no autopilot");
    // Played by hand below, where it can be timed apart from the frame.
    pilot->setEnabled(false);
    frames(0.3);
    engine.input().touchDown(0, {540, 300});
    frames(kFrame);
    engine.input().touchUp(0, {540, 300});
    frames(1.0);  // past the start-up and the first contacts
  }

  void frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      pilot->update();
      engine.frame(kFrame);
    }
  }

  // Still mid-run, away from the finish: a frame like any other.
  bool steady() const {
    const player* p = player::Instance();
    return global::gameStatus() == "play" && p && p->transform().position().x < 90.0f;
  }

  void restart() {
    engine.scene().find(objectName::MainCamera)->getComponent<::game>()->restart();
    frames(1.0);
  }
};

void steadyFrame(benchmark::State& state, const std::string& levelFile) {
  Running run(levelFile);
  long counted = 0, allocating = 0;
  double seconds = 0.0, piloting = 0.0;
  for (auto _ : state) {
    if (!run.steady()) {
      state.PauseTiming();
      run.restart();
      state.ResumeTiming();
    }
    const long before = allocations.load();
    const auto planning = std::chrono::steady_clock::now();
    run.pilot->update();
    const auto start = std::chrono::steady_clock::now();
    run.engine.frame(kFrame);
    const auto end = std::chrono::steady_clock::now();
    piloting += std::chrono::duration<double>(start - planning).count();
    seconds += std::chrono::duration<double>(end - start).count();
    const long made = allocations.load() - before;
    counted += made;
    allocating += made > 0 ? 1 : 0;
  }
  const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["autopilot_ms"] = piloting * 1000.0 / static_cast<double>(state.iterations());
  state.counters["budget_used"] = ms / (1000.0 / 60.0);
  state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
  state.counters["frames_allocating"] = static_cast<double>(allocating);
  state.counters["objects"] = static_cast<double>(run.engine.scene().objectCount());
}

void registerAll() {
  const auto files = benchlevels::shipped();
  for (const std::string& file : files) {
    benchmark::RegisterBenchmark(("steady/" + benchlevels::stem(file)).c_str(), steadyFrame, file)
        ->Unit(benchmark::kMicrosecond);
  }
  if (files.empty()) return;
  benchmark::RegisterBenchmark(("steady/" + benchlevels::stem(files.front()) + "_x100").c_str(), steadyFrame,
                               benchlevels::stretched(files.front(), 100))
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
