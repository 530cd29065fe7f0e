/*
 * Fills a Tweens pool with five kinds of tween on twenty objects and compares the heap counter
 * before and after a second of updates. The half second run first lets buffers grow before
 * counting starts.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "tests/tween/tween_fixture.h"
#include "tests/support/heap_counter.h"

using namespace eng;

TEST(SteadyUpdate, AllocatesNothingOnceWarmed) {
  TweenFixture f;
  for (int i = 0; i < 20; ++i) {
    Object& o = f.scene.create("o");
    f.tweens.punchScale(o, vec3(0.2f), 5.0f, 10, 1.0f, [] {});
    f.tweens.shakePosition(o, 5.0f, vec3(1.0f), 10, 90.0f, false, i % 2 == 0);
    f.tweens.rotateForever(o);
    f.tweens.scaleTo(o, 2.0f, 5.0f);
    f.tweens.delayedCall(o, 4.0f, [] {}, Clock::Real);
  }
  f.run(0.5f);
  const long before = heap_counter::allocations.load();
  f.run(1.0f);
  EXPECT_EQ(heap_counter::allocations.load() - before, 0);
  // 20 objects x 5 tweens. The shortest lasts 4 s and 1.5 s have passed, so the counted frames
  // updated all 100.
  EXPECT_EQ(f.tweens.activeCount(), 100u);
}
