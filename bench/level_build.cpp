// Building a level: instantiating its template under the level manager and
// starting its components (the finish meter makes its marks then), as a
// restart does. Reports the build and the teardown for each shipped level
// and for the first one stretched 10x and 100x (bench/level_files.h), so a
// build that grows faster than the level shows at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"

#include "bench/level_files.h"
#include "game/core/names.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void buildLevel(benchmark::State& state, const std::string& file) {
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in(engine.scene());  // the bench reads the game between frames
  tresses::GameSetup setup;
  tresses::GameOptions& options = setup.game;
  options.levelsPath = file;
  std::string error;
  if (!tresses::assembleGame(engine, setup, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);  // the first level is loaded
  eng::Scene& scene = engine.scene();
  auto* manager = scene.find(objectName::LevelManager)->getComponent<levelManager>();
  const std::size_t before = scene.objectCount();
  manager->clearLevel();
  scene.flushDestroyed();
  const std::size_t bare = scene.objectCount();
  double clearSeconds = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    manager->loadLevel(1);
    scene.startPending();
    state.SetIterationTime(since(start));
    const Clock::time_point clear = Clock::now();
    manager->clearLevel();
    scene.flushDestroyed();
    clearSeconds += since(clear);
  }
  state.counters["objects"] = static_cast<double>(before - bare);
  state.counters["clear_ms"] = clearSeconds * 1000.0 / static_cast<double>(state.iterations());
}

void registerAll() {
  const auto files = benchlevels::shipped();
  for (const std::string& file : files) {
    benchmark::RegisterBenchmark(("build/" + benchlevels::stem(file)).c_str(), buildLevel, file)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  if (files.empty()) return;
  for (int times : {10, 100}) {
    const std::string file = benchlevels::stretched(files.front(), times);
    benchmark::RegisterBenchmark(("build/" + benchlevels::stem(files.front()) + "_x" + std::to_string(times)).c_str(),
                                 buildLevel, file)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
