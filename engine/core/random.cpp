#include "engine/core/random.h"

namespace eng {

float Random::range(float a, float b) {
  // 24 random bits over [0, 2^24] inclusive of both ends.
  const std::uint32_t bits = draw() % ((1u << 24) + 1u);
  const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
  return a + (b - a) * t;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint32_t>(b - a);
  return a + static_cast<int>(draw() % span);
}

}  // namespace eng
