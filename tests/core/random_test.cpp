/*
 * Checks the ranges and repeatability of the random generator, with fixed seeds so that each run
 * draws the same numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

using eng::Random;

TEST(Random, FloatRangeIncludesBothEndsIntRangeExcludesTheTop) {
  Random r(7);
  bool sawTopInt = false;
  // Start crossed over, so the first draw replaces both.
  float lo = 10, hi = -10;
  for (int i = 0; i < 200000; ++i) {
    const float f = r.range(-1.2f, 1.2f);
    ASSERT_GE(f, -1.2f);
    ASSERT_LE(f, 1.2f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    const int n = r.range(1, 5);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 5);
    sawTopInt |= n == 4;
  }
  EXPECT_TRUE(sawTopInt);
  EXPECT_LT(lo, -1.19f);
  EXPECT_GT(hi, 1.19f);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(r.range(3, 3), 3);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
}
