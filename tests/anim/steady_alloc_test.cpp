#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "tests/anim/anim_fixture.h"

// Counts every heap allocation of this test program.
namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

TEST(SteadyUpdate, AllocatesNothingOnceWarmed) {
  AnimFixture f;
  for (int i = 0; i < 10; ++i) {
    Object& o = f.scene.create("o");
    Object& child = f.scene.create("child", &o.transform());
    (void)child;
    auto& anim = o.addComponent<Animation>();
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
  f.run(1.0f);
  const long before = gAllocations.load();
  f.run(1.0f);
  EXPECT_EQ(gAllocations.load() - before, 0);
}
