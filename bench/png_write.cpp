// Writing a full-HD screenshot as PNG (what `--screenshot` and the store
// screenshots do after reading the frame back). The picture stands in for a
// game frame: a sky gradient, a striped track in perspective, round shapes
// with smooth edges, and a few flat HUD panels; its file size is reported too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace {

eng::PixelImage framePicture(int w, int h) {
  eng::PixelImage image(w, h);
  auto mix = [](float a, float b, float t) { return static_cast<std::uint8_t>(std::clamp(a + (b - a) * t, 0.0f, 255.0f)); };
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(h);
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(w);
      glm::u8vec4 c{mix(120, 200, v), mix(170, 225, v), 245, 255};  // sky
      if (v > 0.35f) {  // the track widens towards the bottom, striped across
        const float half = (v - 0.35f) * 0.9f;
        if (std::abs(u - 0.55f) < half) {
          const bool stripe = static_cast<int>(12.0f / (v - 0.3f)) % 2 == 0;
          c = stripe ? glm::u8vec4{250, 215, 235, 255} : glm::u8vec4{225, 220, 250, 255};
          if (std::abs(u - 0.55f) > half * 0.94f) c = {240, 100, 170, 255};
        }
      }
      for (int k = 0; k < 6; ++k) {  // coins and heads: discs with a soft rim
        const float dx = u - (0.3f + 0.08f * k), dy = (v - (0.45f + 0.05f * k)) * 1.8f;
        const float d = std::sqrt(dx * dx + dy * dy) - 0.035f;
        if (d < 0.0f) c = {static_cast<std::uint8_t>(230 - k * 10), 170, 40, 255};
        else if (d < 0.004f) c = {mix(230, c.r, d / 0.004f), mix(170, c.g, d / 0.004f), mix(40, c.b, d / 0.004f), 255};
      }
      if ((v < 0.08f && u > 0.2f && u < 0.8f) || (v > 0.85f && v < 0.92f && u > 0.15f && u < 0.85f)) {
        c = {120, 90, 150, 255};  // HUD panels
      }
      image.set(x, y, c);
    }
  }
  return image;
}

void BM_WriteScreenshotPng(benchmark::State& state) {
  const eng::PixelImage picture = framePicture(1080, 1920);
  const auto path = std::filesystem::temp_directory_path() / "tresses_bench_png_write.png";
  for (auto _ : state) {
    if (!eng::writePng(path.string(), picture)) state.SkipWithError("cannot write the PNG");
  }
  state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
