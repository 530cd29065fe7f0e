// Random: seeded uniform random numbers for the game.
//
// Two ranges, as games expect: a float in [a, b] with both ends included,
// an int in [a, b) with b excluded. One instance per scene; headless runs
// seed it from --seed so they repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t s) { engine_.seed(s); }
  // Uniform in [a, b], both included (order of a and b does not matter).
  float range(float a, float b);
  // Uniform in [a, b); returns a when b <= a.
  int range(int a, int b);
  // Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace eng
