// The cost of making the game's sounds: every effect and the two loops at
// once (the sound board's start-up, in the first frame), and each tune of
// the music on its own (made one a frame after it: the longest frame the
// cover screen has).
#include <benchmark/benchmark.h>

#include "game/sound/sound_bank.h"

namespace {

void effectsAndLoops(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kSoundCount; ++i) benchmark::DoNotOptimize(makeSound(static_cast<Sound>(i)).data());
    benchmark::DoNotOptimize(makeLoop(Loop::Whoosh).data());
    benchmark::DoNotOptimize(makeLoop(Loop::TowerGrow).data());
  }
}

void tune(benchmark::State& state) {
  const auto loop = static_cast<Loop>(state.range(0));
  state.SetLabel(std::string(loopName(loop)));
  for (auto _ : state) benchmark::DoNotOptimize(makeLoop(loop).data());
}

}  // namespace

BENCHMARK(effectsAndLoops)->Unit(benchmark::kMillisecond);
BENCHMARK(tune)
    ->Arg(static_cast<int>(Loop::MusicEarly))
    ->Arg(static_cast<int>(Loop::MusicMiddle))
    ->Arg(static_cast<int>(Loop::MusicLate))
    ->Arg(static_cast<int>(Loop::MusicMenu))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
