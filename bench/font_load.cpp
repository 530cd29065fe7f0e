// The font before the first frame: loading the baked atlas (what every start
// does) against baking it from the outlines (what the build does once, and
// the web on a browser's first visit).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/font_bake.h"

namespace {

void BM_FontLoadBaked(benchmark::State& state) {
  for (auto _ : state) {
    auto font = eng::Font::load(TRESSES_FONT_FILE);
    if (!font) state.SkipWithError("no baked font: build the tresses_font target");
    benchmark::DoNotOptimize(font);
  }
}
BENCHMARK(BM_FontLoadBaked)->Unit(benchmark::kMillisecond);

void BM_FontBake(benchmark::State& state) {
  std::vector<unsigned char> ttf;
  if (!eng::readFileBytes(TRESSES_FONT_SUBSET, ttf)) state.SkipWithError("no font subset: build tresses_font_subset");
  for (auto _ : state) benchmark::DoNotOptimize(eng::bakeFont(ttf));
}
BENCHMARK(BM_FontBake)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
