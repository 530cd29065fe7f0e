// Random: seeded uniform random numbers for the game.
//
// Two ranges, as games expect: a float in [a, b] with both ends included,
// an int in [a, b) with b excluded. One instance per scene; headless runs
// seed it from --seed so they repeat exactly. The generator's state (5 KB)
// is made at the first draw, not at seeding: every particle burst of a level
// seeds one, and most of them never draw.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : seed_(seed) {}
  void seed(std::uint32_t s) {
    seed_ = s;
    engine_.reset();
  }
  // Uniform in [a, b], both included (order of a and b does not matter).
  float range(float a, float b);
  // Uniform in [a, b); returns a when b <= a.
  int range(int a, int b);
  // Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::uint32_t draw() {
    if (!engine_) engine_.emplace(seed_);
    return static_cast<std::uint32_t>((*engine_)());
  }

  std::uint32_t seed_;
  std::optional<std::mt19937> engine_;
};

}  // namespace eng
