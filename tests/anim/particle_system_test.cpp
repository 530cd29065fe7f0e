/*
 * Runs particle systems through AnimFixture and checks how many particles live, where they are and
 * when they go. Particles come from a steady rate, from a burst at the start of a cycle, or
 * straight from emit, which needs neither a step nor a playing system. A particle born inside a
 * step has age 0 at the end of it, while one made by emit before a step ages through the whole of
 * that step. The expected ages and counts depend on this difference.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/anim/anim_fixture.h"

using namespace eng;

namespace {

// One burst of 12 and nothing else, started by hand because playOnAwake is off, so the tests
// decide when time starts to count. The speed is a range, from which each particle gets its own
// value.
ParticleSettings burstSettings() {
  return {.duration = 1.0f,
          .looping = false,
          .rateOverTime = 0.0f,
          .burstCount = 12,
          .startLifetime = 0.5f,
          .startSpeed = {1.0f, 3.0f},
          .startSize = 0.2f,
          .shape = EmitShape::Sphere,
          .shapeRadius = 0.5f,
          .playOnAwake = false};
}

}  // namespace

TEST(ParticleSystem, BurstEmitsItsCountAndParticlesDieAtTheirLifetime) {
  AnimFixture f;
  auto& ps = f.scene.create("coinFx").addComponent<ParticleSystem>(burstSettings());
  f.step(0.1f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.play();
  f.step(0.1f);
  EXPECT_EQ(ps.particleCount(), 12u);
  for (const EmittedParticle& p : ps.particles()) {
    // The particles have not moved yet in the step that emits them, so they must still lie inside
    // the emitting sphere of radius 0.5.
    EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.0f - 1e-5f);
    EXPECT_LE(speed, 3.0f + 1e-5f);
  }
  f.step(0.1f);
  f.step(0.1f);
  f.step(0.1f);
  f.step(0.1f);  // age 0.4
  EXPECT_EQ(ps.particleCount(), 12u);
  // A little more than 0.1 takes the age clearly past the lifetime of 0.5, so the result does not
  // hang on rounding at the exact boundary.
  f.step(0.11f);  // age 0.51
  EXPECT_EQ(ps.particleCount(), 0u);
  f.run(1.0f, 0.1f);  // the cycle ends, no second burst
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
  ps.play();  // a new cycle bursts again
  f.step(0.1f);
  EXPECT_EQ(ps.particleCount(), 12u);
}

TEST(ParticleSystem, RateEmitsSteadilyAndLoopingBurstsEveryCycle) {
  struct Case {
    float rate;
    int burst;
    float seconds;
    int expected;
  } cases[] = {
      {30.0f, 0, 2.0f, 60},
      {0.0f, 5, 2.5f, 15},  // bursts at 0, 1 and 2 s
      {10.0f, 4, 1.0f, 14},
  };
  // The lifetime of 100 s outlasts each run, so the live count equals the number emitted: 30 * 2 =
  // 60, 3 * 5 = 15 and 10 * 1 + 4 = 14. The tolerance of 1 allows for a particle due right at the
  // end, but not for another burst of 4 or 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " burst " << c.burst);
    AnimFixture f;
    auto& ps = f.scene.create("fx").addComponent<ParticleSystem>(ParticleSettings{
        .duration = 1.0f, .rateOverTime = c.rate, .burstCount = c.burst, .startLifetime = 100.0f});
    EXPECT_TRUE(ps.isPlaying());  // playOnAwake
    f.run(c.seconds, 1.0f / 60.0f);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), c.expected, 1.0);
  }
}

TEST(ParticleSystem, StopLetsParticlesFinishAndClearRemovesThem) {
  AnimFixture f;
  auto& ps = f.scene.create("hairFxLong").addComponent<ParticleSystem>(
      ParticleSettings{.rateOverTime = 20.0f, .startLifetime = 0.5f});
  // At 20 a second each step of 0.05 adds one particle, and with a lifetime of 0.5 s about ten are
  // alive at a time.
  f.run(1.0f, 0.05f);
  const std::size_t live = ps.particleCount();
  EXPECT_GT(live, 5u);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  // A stopped system counts as alive until its last particle has died.
  EXPECT_TRUE(ps.isAlive());
  f.step(0.05f);
  EXPECT_GT(ps.particleCount(), 0u);
  EXPECT_LE(ps.particleCount(), live);
  f.run(0.5f, 0.05f);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isAlive());

  ps.play();
  f.run(0.3f, 0.05f);
  ps.clear();
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_TRUE(ps.isPlaying());  // clearing does not stop the emission
  // One step at this rate is due exactly one particle: 20 * 0.05 = 1.
  f.step(0.05f);
  EXPECT_EQ(ps.particleCount(), 1u);
}

TEST(ParticleSystem, EmitRespectsTheCapAndWorksWhileStopped) {
  AnimFixture f;
  ParticleSettings s = burstSettings();
  s.maxParticles = 8;
  auto& ps = f.scene.create("fx").addComponent<ParticleSystem>(s);
  ps.emit(5);
  EXPECT_EQ(ps.particleCount(), 5u);
  // Only three of these five fit under the cap of 8; the rest are dropped. A negative count adds
  // and removes nothing.
  ps.emit(5);
  EXPECT_EQ(ps.particleCount(), 8u);
  ps.emit(-3);
  EXPECT_EQ(ps.particleCount(), 8u);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, GravityColourOverLifeAndSimulationSpace) {
  AnimFixture f;
  Object& emitter = f.scene.create("whirlFx");
  // With no speed and a radius of 0 both systems start their particle at the emitter's origin, so
  // gravity alone moves it and the two can be compared directly.
  const ParticleSettings base{.looping = false,
                              .rateOverTime = 0.0f,
                              .startLifetime = 2.0f,
                              .startSpeed = 0.0f,
                              .startColor = vec4(1, 0.5f, 0.2f, 1),
                              .colorOverLifetime = true,
                              .endColor = vec4(1, 1, 1, 0),
                              .gravityModifier = 1.0f,
                              .shapeRadius = 0.0f,
                              .playOnAwake = false};
  auto& local = emitter.addComponent<ParticleSystem>(base);
  ParticleSettings worldSettings = base;
  worldSettings.space = SimulationSpace::World;
  auto& world = emitter.addComponent<ParticleSystem>(worldSettings);
  local.emit(1);
  world.emit(1);
  f.run(1.0f, 0.1f);
  const EmittedParticle& p = local.particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // Exact free fall for 1 s is 4.905. Steps of 0.1 give 4.41 or 5.40, depending on whether
  // position or velocity is advanced first, and the bound accepts either.
  EXPECT_LT(p.position.y, -4.0f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);  // halfway through its life
  // A blend from the start to the end colour would give 0.75 here. Multiplying keeps 0.5 * 1 =
  // 0.5.
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);  // hue kept: the gradient multiplies

  // Moving the emitter carries local particles along, not world ones.
  const vec3 localBefore = vec3(local.toWorld() * vec4(local.particles()[0].position, 1));
  const vec3 worldBefore = vec3(world.toWorld() * vec4(world.particles()[0].position, 1));
  EXPECT_NEAR(glm::length(localBefore - worldBefore), 0.0f, 1e-4f);
  emitter.transform().setPosition({10, 0, 0});
  const vec3 localAfter = vec3(local.toWorld() * vec4(local.particles()[0].position, 1));
  const vec3 worldAfter = vec3(world.toWorld() * vec4(world.particles()[0].position, 1));
  EXPECT_NEAR(localAfter.x - localBefore.x, 10.0f, 1e-4f);
  EXPECT_EQ(worldAfter, worldBefore);
}

TEST(ParticleSystem, FrozenWhileInactiveAndPlaysOnEachEnable) {
  AnimFixture f;
  Object& o = f.scene.create("fx");
  auto& ps = o.addComponent<ParticleSystem>(ParticleSettings{.rateOverTime = 10.0f, .startLifetime = 0.3f});
  f.run(0.5f, 0.1f);
  ps.stop();
  o.setActive(false);
  // This is more than three lifetimes, so a particle that aged here would be gone.
  f.run(1.0f, 0.1f);
  EXPECT_GT(ps.particleCount(), 0u);  // nothing aged while inactive
  o.setActive(true);
  EXPECT_TRUE(ps.isPlaying());  // playOnAwake plays again on enable
}

TEST(ParticleSystem, BadSettingsAreReportedAndMadeSound) {
  AnimFixture f;
  startLogCapture();
  auto& ps = f.scene.create("fx").addComponent<ParticleSystem>(ParticleSettings{
      .duration = 0.0f, .rateOverTime = NAN, .burstCount = 3, .maxParticles = -5, .playOnAwake = false});
  // One line each for the duration, the rate and the cap, logged while the component is added. The
  // capture therefore has to start before addComponent.
  EXPECT_EQ(capturedLog().size(), 3u);
  stopLogCapture();
  // Looping was not asked to be off: a cycle of no length cannot repeat, so it is cleared along
  // with the fix to the settings.
  EXPECT_FALSE(ps.settings().looping);
  EXPECT_EQ(ps.settings().rateOverTime, 0.0f);
  EXPECT_EQ(ps.settings().maxParticles, 0);
  ps.play();
  f.run(1.0f, 0.1f);
  // The burst of 3 is still set, but a cap of 0 lets none through.
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
}
