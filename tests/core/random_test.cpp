/*
 * Checks eng::Random in two ways: many draws must stay within their range and come near its ends,
 * and equal seeds must give equal sequences. The sequence tests compare generators draw for draw,
 * so an extra or missing draw in one of them would shift everything after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

using eng::Random;

TEST(Random, FloatRangeIncludesBothEndsIntRangeExcludesTheTop) {
  Random r(7);
  bool sawTopInt = false;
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
  // With 200000 draws, the lowest and highest must come within 0.01 of the ends.
  EXPECT_LT(lo, -1.19f);
  EXPECT_GT(hi, 1.19f);
  // An empty int range gives its lower bound, although the top is otherwise excluded.
  EXPECT_EQ(r.range(3, 3), 3);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
}

// Reseeding starts the sequence over whether or not it was drawn from, and a
// copy goes on from where its original was.
TEST(Random, ReseedAndCopyFollowTheSeedsSequence) {
  Random fresh(42);
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back(fresh.range(0, 1000));
  Random drawn(9);
  for (int i = 0; i < 10; ++i) drawn.range(0, 1000);
  drawn.seed(42);
  Random undrawn(9);
  undrawn.seed(42);
  Random copyBefore = undrawn;
  std::vector<int> got[3];
  for (int i = 0; i < 25; ++i) {
    got[0].push_back(drawn.range(0, 1000));
    got[1].push_back(undrawn.range(0, 1000));
    got[2].push_back(copyBefore.range(0, 1000));
  }
  // Taken after 25 draws, so it must continue with the 26th expected value.
  Random copyMidway = drawn;
  for (int i = 25; i < 50; ++i) {
    got[0].push_back(copyMidway.range(0, 1000));
    got[1].push_back(undrawn.range(0, 1000));
    got[2].push_back(copyBefore.range(0, 1000));
  }
  for (const std::vector<int>& g : got) EXPECT_EQ(g, expected);
}
