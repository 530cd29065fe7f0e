// Building a level: instantiating its template under the level manager and
// starting its components (the finish meter makes its marks then), as a
// restart does. Reports the build and the teardown for each shipped level
// and for the first one stretched 10x and 100x (bench/level_files.h), so a
// build that grows faster than the level shows at once. The played/ runs
// tear down a level that ran for a moment first (untimed), as a restart
// does: its colliders have shapes, its resting bodies sleep and trigger
// pairs are open, which the teardown of a level never stepped skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

void buildLevel(benchmark::State& state, const std::string& file, int playedFrames) {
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
    for (int i = 0; i < playedFrames; ++i) engine.frame(1.0 / 60.0);
    const Clock::time_point clear = Clock::now();
    manager->clearLevel();
    scene.flushDestroyed();
    clearSeconds += since(clear);
  }
  state.counters["objects"] = static_cast<double>(before - bare);
  state.counters["clear_ms"] = clearSeconds * 1000.0 / static_cast<double>(state.iterations());
}

void add(const std::string& name, const std::string& file, int playedFrames) {
  benchmark::RegisterBenchmark(name.c_str(), buildLevel, file, playedFrames)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void registerAll() {
  constexpr int kPlayedFrames = 40;  // long enough for resting bodies to fall asleep
  const auto files = benchlevels::shipped();
  for (const std::string& file : files) add("build/" + benchlevels::stem(file), file, 0);
  if (files.empty()) return;
  std::vector<std::pair<std::string, std::string>> stretched;
  for (int times : {10, 100}) {
    stretched.emplace_back(benchlevels::stem(files.front()) + "_x" + std::to_string(times),
                           benchlevels::stretched(files.front(), times));
  }
  for (const auto& [name, file] : stretched) add("build/" + name, file, 0);
  add("played/" + benchlevels::stem(files.back()), files.back(), kPlayedFrames);
  for (const auto& [name, file] : stretched) add("played/" + name, file, kPlayedFrames);
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
