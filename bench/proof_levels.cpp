// The proof of a generated level on its own, as `--generate N` and a saved
// game's first start run it: attempt after attempt until one passes, each
// attempt's two trials (the autopilot and the player who holds a finger in
// the middle) played to their ends. One case a level, 16 to 25, in one
// process, so the figures leave out the program's own start.
//
// Figures: the time of one whole proof (real time per iteration), the
// attempt that passed, the game seconds the autopilot took to win, and
// setup_ms: of that time, what building the passing attempt's two trials,
// their first frames on the cover (in which the level is built) and tearing
// them down take. The rest is the trials' runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "bench/bench_main.h"
#include "game/content/levels/piece_registry.h"
#include "game/session/level_trial.h"
#include "game/session/proven_level.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirst = 16, kLast = 25;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The level shows 0.05 s after a game starts: these frames build it.
constexpr int kCoverFrames = 5;

// Builds both trials of the attempt, plays their first frames and tears them down.
double setupSeconds(const ProvenLevel& level) {
  const Clock::time_point start = Clock::now();
  {
    pilot::Trial autopilot(level.data, pilot::Player::Autopilot);
    pilot::Trial hold(level.data, pilot::Player::HoldMiddle);
    autopilot.step(kCoverFrames);
    hold.step(kCoverFrames);
  }
  return since(start);
}

void proveLevel(benchmark::State& state, int number) {
  std::optional<ProvenLevel> level;
  for (auto _ : state) {
    std::string error;
    level = provenLevel(number, gamePieceKinds(), error);
    if (!level) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["attempt"] = level->attempt;
  state.counters["autopilot_win_s"] = level->autopilot.toWin;
  double setup = 0.0;
  constexpr int kSetups = 5;
  for (int i = 0; i < kSetups; ++i) setup += setupSeconds(*level);
  state.counters["setup_ms"] = setup * 1000.0 / kSetups;
}

void registerAll() {
  for (int n = kFirst; n <= kLast; ++n) {
    benchmark::RegisterBenchmark(("proof_levels/" + std::to_string(n)).c_str(), proveLevel, n)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, registerAll); }
