/*
 * Counts heap allocations while clips, animators and particles run together, and expects none
 * after a first second of warming up.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "tests/anim/anim_fixture.h"
#include "tests/support/heap_counter.h"

using namespace eng;

TEST(SteadyUpdate, AllocatesNothingOnceWarmed) {
  AnimFixture f;
  for (int i = 0; i < 10; ++i) {
    Object& o = f.scene.create("o");
    Object& child = f.scene.create("child", &o.transform());
    (void)child;
    auto& anim = o.addComponent<Animation>();
    // At 100 s the clip cannot end during the test. Its Active key at 1 s falls at the start of
    // the measured second, so switching an object off is measured too.
    anim.addClip({.name = "pulse",
                  .length = 100.0f,
                  .tracks = {{.path = "child",
                              .property = ClipProperty::LocalScale,
                              .keys = {{0, vec3(1)}, {50.0f, vec3(2)}}},
                             {.path = "child", .property = ClipProperty::Active, .keys = {{0, 1.0f}, {1.0f, 0.0f}}}}});
    anim.play("pulse");
    o.addComponent<Animator>().setInteger("state", 1);
    o.addComponent<ParticleSystem>(ParticleSettings{.rateOverTime = 200.0f, .startLifetime = 0.5f});
  }
  // 200 particles a second living 0.5 s level off near 100 per system, well within this first
  // second.
  f.run(1.0f);
  const long before = heap_counter::allocations.load();
  f.run(1.0f);
  EXPECT_EQ(heap_counter::allocations.load() - before, 0);
}
