// Memory over many levels with the view drawing: the autopilot plays from
// level 1 on, a frame in 20 drawn offscreen at 540x960 (every mesh a level
// binds is uploaded when it is built, drawn or not), and at each new level
// the process's resident memory and the heap's bytes in use are taken (the
// heap holds the software rasteriser's own allocations too). A heap that
// levels off while the resident memory climbs points at memory freed but
// kept by the allocator; both climbing, at what is kept. Figures, not
// pass/fail; run it under heaptrack to see who holds what.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/game_view.h"
#include "bench/bench_main.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/global.h"
#include "game/session/assemble_game.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDrawEvery = 20;

double residentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

double heapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void levelsInARow(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  eng::OffscreenContext context(540, 960);
  for (auto _ : state) {
    eng::SettingsStore store;
    eng::Engine engine{eng::EngineConfig{}, store};
    eng::Scene::Current in(engine.scene());  // the bench reads the game between frames
    std::string error;
    auto view = GameView::create(engine, TRESSES_FONT_FILE, error);
    if (!view) {
      state.SkipWithError(error.c_str());
      return;
    }
    tresses::GameSetup setup;
    setup.game.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels";
    setup.generatedLevels = true;
    setup.autopilot = true;
    if (!tresses::assembleGame(engine, setup, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.setScreenSize(540, 960);
    std::vector<double> resident, heap;
    int level = global::currentLevel();
    for (long frame = 0; frame < 60L * 90 * levels && static_cast<int>(resident.size()) < levels; ++frame) {
      const bool drawn = frame % kDrawEvery == 0;
      engine.setPresenter(drawn ? view.get() : nullptr);
      engine.frame(kFrame);
      if (drawn) context.swap();  // as a window's frame ends: the driver lets that frame's work go
      if (global::currentLevel() == level) continue;
      level = global::currentLevel();
      resident.push_back(residentMiB());
      heap.push_back(heapMiB());
    }
    engine.setPresenter(nullptr);
    view.reset();
    if (resident.empty()) continue;
    state.counters["levels"] = static_cast<double>(resident.size());
    state.counters["resident_first_mib"] = resident.front();
    state.counters["resident_last_mib"] = resident.back();
    state.counters["heap_first_mib"] = heap.front();
    state.counters["heap_last_mib"] = heap.back();
    const std::size_t half = resident.size() / 2;
    const double later = static_cast<double>(resident.size() - 1 - half);
    if (later > 0) {
      // Growth a level over the second half: what is left once things settle.
      state.counters["resident_mib_per_level_late"] = (resident.back() - resident[half]) / later;
      state.counters["heap_mib_per_level_late"] = (heap.back() - heap[half]) / later;
    }
  }
}

void registerAll() {
  benchmark::RegisterBenchmark("memory/levels", levelsInARow)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
