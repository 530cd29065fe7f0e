#include <gtest/gtest.h>

#include "tests/physics/physics_scene.h"

using namespace physics_test;

// A ball of radius 0.5 and mass 2 without gravity, centre at `at`, hit by
// an explosion of strength 200 at the origin. Worked by hand from the rule
// in rigidbody.h: the force acts at the ball's surface point nearest to the
// centre, d is that point's distance, strength = 200 (1 - d / radius), the
// direction runs from the centre lowered by the upward modifier to that
// point; in Force mode the velocity changes by F / m * 0.02 s.
struct Blast {
  const char* name;
  vec3 at;
  float radius;
  float up;
  ForceMode mode;
  vec3 velocity;  // after one step
};
class Explosion : public ::testing::TestWithParam<Blast> {};

TEST_P(Explosion, MatchesTheHandWorkedVelocity) {
  const Blast& c = GetParam();
  PhysicsScene s;
  Object& ball = s.solid("Ball", c.at, sphereShape(0.5f));
  Rigidbody& rb = s.body(ball, {.mass = 2, .useGravity = false});
  rb.addExplosionForce(200, {0, 0, 0}, c.radius, c.up, c.mode);
  s.steps(1);
  EXPECT_NEAR(rb.velocity().x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, c.velocity.y, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, c.velocity.z, 1e-4f);
  s.steps(3);  // applied once: no further push
  EXPECT_NEAR(glm::length(rb.velocity()), glm::length(c.velocity), 1e-4f);
}

// d = 2.5 -> strength 150; up 3: direction (2.5, 3, 0) / 3.9051.
INSTANTIATE_TEST_SUITE_P(
    Cases, Explosion,
    ::testing::Values(Blast{"Inside", {3, 0, 0}, 10, 0, ForceMode::Force, {1.5f, 0, 0}},
                      Blast{"WithUpwardModifier", {3, 0, 0}, 10, 3, ForceMode::Force,
                            {1.5f * 2.5f / 3.9051248f, 1.5f * 3.0f / 3.9051248f, 0}},
                      Blast{"Diagonal", {0, 3, 4}, 10, 0, ForceMode::Force, {0, 1.1f * 0.6f, 1.1f * 0.8f}},
                      Blast{"CentreBeyondRadiusSurfaceWithin", {10.4f, 0, 0}, 10, 0, ForceMode::Force, {0.02f, 0, 0}},
                      Blast{"Outside", {11, 0, 0}, 10, 3, ForceMode::Force, {0, 0, 0}},
                      Blast{"ZeroRadiusIsFullEverywhere", {50, 0, 0}, 0, 0, ForceMode::Force, {2, 0, 0}},
                      Blast{"Impulse", {3, 0, 0}, 10, 0, ForceMode::Impulse, {75, 0, 0}},
                      // Inside: the centre of mass, d = 0.2, strength 196, direction (0, 1, 0.2)/1.0198.
                      Blast{"CentreInsideTheBody", {0, 0, 0.2f}, 10, 1, ForceMode::Force,
                            {0, 1.96f / std::sqrt(1.04f), 0.392f / std::sqrt(1.04f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExplosionForce, OffCentrePushAlsoSpins) {
  PhysicsScene s;
  Object& ball = s.solid("Ball", {3, 0, 0}, sphereShape(0.5f));
  Rigidbody& rb = s.body(ball, {.mass = 2, .useGravity = false});
  rb.addExplosionForce(200, {0, 0, 0}, 10, 3);
  s.steps(1);
  // Force 150 along (2.5, 3, 0)/3.905 at arm (-0.5, 0, 0): torque z = -0.5 * 115.24;
  // inertia 0.4 * 2 * 0.25 = 0.2; over 0.02 s, then the default angular drag (0.05/s).
  EXPECT_NEAR(rb.angularVelocity().z, -0.5f * 150.0f * 3.0f / 3.9051248f / 0.2f * 0.02f * (1 - 0.05f * 0.02f), 1e-4f);
}

TEST(ExplosionForce, KinematicAndFarBodiesAreUntouched) {
  PhysicsScene s;
  Object& held = s.solid("Held", {1, 0, 0}, boxShape({1, 1, 1}));
  Rigidbody& kinematic = s.body(held, {.useGravity = false, .isKinematic = true});
  Object& far = s.solid("Far", {0, 5, 0}, boxShape({1, 1, 1}));
  Rigidbody& outside = s.body(far, {.useGravity = false});
  for (Rigidbody* rb : {&kinematic, &outside}) rb->addExplosionForce(5, {0, 0, 0}, 1, 5);
  s.steps(2);
  EXPECT_EQ(held.transform().position(), vec3(1, 0, 0));
  EXPECT_EQ(outside.velocity(), vec3(0));
  EXPECT_EQ(far.transform().position(), vec3(0, 5, 0));
}
