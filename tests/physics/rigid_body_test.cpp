#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/physics/physics_scene.h"

using namespace physics_test;

namespace {

float lowestPoint(const Object& o) { return o.getComponent<Collider>()->bounds().min.y; }

// How well the box sits on a face: 1 when one of its axes is vertical.
float uprightness(const Object& o) {
  const quat r = o.transform().rotation();
  float best = 0.0f;
  for (vec3 axis : {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)}) best = std::max(best, std::fabs((r * axis).y));
  return best;
}

}  // namespace

// Dropped from 3 m onto a ground box whose top is y = 0: comes to rest with
// its lowest point on the surface, never sinks in on the way, does not drift.
struct Drop {
  const char* name;
  ColliderDesc shape;
  vec3 euler;
};
class Resting : public ::testing::TestWithParam<Drop> {};

TEST_P(Resting, FallsOntoTheGroundAndStays) {
  PhysicsScene s;
  s.ground();
  Object& o = s.solid("Piece", {0, 3, 0}, GetParam().shape);
  o.transform().setLocalEulerAngles(GetParam().euler);
  Rigidbody& rb = s.body(o);
  float lowest = 1e9f;
  for (int i = 0; i < 250; ++i) {  // 5 s
    s.steps(1);
    lowest = std::min(lowest, lowestPoint(o));
  }
  EXPECT_GT(lowest, -0.03f) << "sank into the ground";
  EXPECT_NEAR(lowestPoint(o), 0.0f, 0.02f);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
  EXPECT_TRUE(rb.sleeping());
  // Flat drops land where they fell; tilted ones tumble a little way.
  const float drift = glm::length(vec3(o.transform().position().x, 0, o.transform().position().z));
  EXPECT_LT(drift, GetParam().euler == vec3(0) ? 0.01f : 2.0f);
  if (o.getComponent<Collider>()->desc().shape == ColliderShape::Box) {
    EXPECT_GT(uprightness(o), 0.999f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Resting,
    ::testing::Values(Drop{"Box", boxShape({1, 1, 1}), {0, 0, 0}},
                      Drop{"FlatBox", boxShape({2, 0.4f, 1}), {0, 30, 0}},
                      Drop{"TiltedBox", boxShape({1, 1, 1}), {25, 10, 35}},
                      Drop{"CornerFirstBox", boxShape({0.6f, 0.6f, 0.6f}), {45, 0, 35.26f}},
                      Drop{"Sphere", sphereShape(0.5f), {0, 0, 0}},
                      Drop{"LyingCapsule", capsuleShape(0.3f, 2, 0), {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces of a broken block, pushed apart as a finish sector does it:
// they tumble and come to rest on the ground (spheres may roll on), none
// sinks, bounces about or shoots away.
TEST(RigidBody, DebrisSettlesWithoutSinkingOrJitter) {
  PhysicsScene s;
  s.ground();
  std::vector<Object*> parts;
  for (int i = 0; i < 8; ++i) {
    const vec3 at((i & 1) ? 0.26f : -0.26f, 1.0f + ((i & 2) ? 0.26f : -0.26f), (i & 4) ? 0.26f : -0.26f);
    const ColliderDesc shape = i % 3 == 2 ? sphereShape(0.25f) : boxShape({0.5f, 0.5f, 0.5f});
    parts.push_back(&s.solid("Part" + std::to_string(i), at, shape));
    s.body(*parts.back());
  }
  for (Object* p : parts) p->getComponent<Rigidbody>()->addExplosionForce(200, {0, 1, 0}, 10, 3);

  float lowest = 1e9f;
  float liveliestLate = 0.0f;  // boxes: speed; spheres: vertical speed
  for (int i = 0; i < 400; ++i) {  // 8 s
    s.steps(1);
    for (Object* p : parts) {
      lowest = std::min(lowest, lowestPoint(*p));
      const vec3 v = p->getComponent<Rigidbody>()->velocity();
      const bool sphere = p->getComponent<Collider>()->desc().shape == ColliderShape::Sphere;
      if (i >= 350) liveliestLate = std::max(liveliestLate, sphere ? std::fabs(v.y) : glm::length(v));
    }
  }
  EXPECT_GT(lowest, -0.05f);
  EXPECT_LT(liveliestLate, 0.05f);
  for (Object* p : parts) {
    EXPECT_NEAR(lowestPoint(*p), 0.0f, 0.02f) << p->name() << " is not lying on the ground";
    EXPECT_LT(glm::length(p->transform().position()), 15.0f) << p->name();
  }
}

// A runner whose code moves it forward every frame stands on the first
// ground box, walks off its edge, falls, and lands on the lower one.
TEST(RigidBody, RunnerMovedByCodeWalksOffAnEdgeAndLands) {
  PhysicsScene s;
  s.ground({0, -0.5f, 0}, {20, 1, 6});    // top y = 0, ends at x = 10
  s.ground({26, -2.5f, 0}, {28, 1, 6});   // top y = -2, from x = 12
  Object& runner = s.solid("Runner", {0, 0, 0}, {.shape = ColliderShape::Capsule, .center = {0, 1, 0}});
  Rigidbody& rb = s.body(runner, {.freezeRotation = true});

  const float dt = 1.0f / 60.0f;
  float worstOnFirst = 0.0f;
  float lowest = 1e9f;
  bool airborne = false;
  while (runner.transform().position().x < 30.0f) {
    s.world.simulate(s.scene, dt);  // the frame: physics, then the runner's update
    runner.transform().translate({5.0f * dt, 0, 0});
    const vec3 p = runner.transform().position();
    if (p.x < 9.4f) worstOnFirst = std::max(worstOnFirst, std::fabs(p.y));
    if (p.x > 11.0f && p.y < -0.3f && p.y > -1.7f) airborne = true;
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(worstOnFirst, 0.02f) << "no steady footing on the first box";
  EXPECT_TRUE(airborne);
  EXPECT_GT(lowest, -2.05f) << "sank on landing";
  EXPECT_NEAR(runner.transform().position().y, -2.0f, 0.02f);
  EXPECT_NEAR(runner.transform().position().z, 0.0f, 1e-3f);
  EXPECT_TRUE(approxEqual(runner.transform().rotation(), quat(1, 0, 0, 0)));
  EXPECT_LT(std::fabs(rb.velocity().y), 0.2f);
}

TEST(RigidBody, KinematicSwitchStopsAndRestartsTheFall) {
  PhysicsScene s;
  Object& o = s.solid("Blade", {0, 5, 0}, boxShape({1, 0.1f, 0.2f}));
  Rigidbody& rb = s.body(o, {.isKinematic = true});
  rb.addForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
  s.steps(25);
  EXPECT_EQ(o.transform().position(), vec3(0, 5, 0));
  EXPECT_EQ(rb.velocity(), vec3(0));

  rb.setKinematic(false);
  s.steps(25);  // semi-implicit Euler: y = 5 - g h^2 n (n + 1) / 2
  EXPECT_NEAR(o.transform().position().y, 5.0f - 9.81f * 0.0004f * 325.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 1e-3f);

  rb.setKinematic(true);  // taken over mid-fall: held where it is, code moves it
  EXPECT_EQ(rb.velocity(), vec3(0));
  const float heldAt = o.transform().position().y;
  s.steps(10);
  EXPECT_EQ(o.transform().position().y, heldAt);
  o.transform().setPosition({0, 8, 0});
  s.steps(10);
  EXPECT_EQ(o.transform().position(), vec3(0, 8, 0));

  rb.setKinematic(false);  // handed back: falls from rest, no old speed
  s.steps(1);
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST(RigidBody, KinematicBodyPassesThroughGroundAndPushesDynamicOnes) {
  PhysicsScene s;
  s.ground();
  Object& lift = s.solid("Lift", {0, -2, 0}, boxShape({2, 0.2f, 2}));
  s.body(lift, {.isKinematic = true});
  Object& crate = s.solid("Crate", {0, 0.5f, 0}, boxShape({1, 1, 1}));
  s.body(crate);
  s.seconds(1);  // the crate rests (and sleeps) on the ground
  for (int i = 0; i < 100; ++i) {  // the lift rises through the ground and carries the crate up
    lift.transform().translate({0, 0.04f, 0});
    s.steps(1);
  }
  EXPECT_NEAR(lift.transform().position().y, 2.0f, 1e-4f);
  EXPECT_GT(lowestPoint(crate), 2.0f);
}

TEST(RigidBody, ForceModes) {
  struct Case {
    ForceMode mode;
    vec3 expected;  // velocity after one step, mass 2, no gravity
  };
  for (const Case& c : {Case{ForceMode::Force, {0.2f, 0, 0}}, Case{ForceMode::Acceleration, {0.4f, 0, 0}},
                        Case{ForceMode::Impulse, {10, 0, 0}}, Case{ForceMode::VelocityChange, {20, 0, 0}}}) {
    PhysicsScene s;
    Object& o = s.solid("Ball", {0, 0, 0}, sphereShape(0.5f));
    Rigidbody& rb = s.body(o, {.mass = 2, .useGravity = false});
    rb.addForce({20, 0, 0}, c.mode);
    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-5f) << static_cast<int>(c.mode);
    s.steps(1);  // a force acts over one step only
    EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-5f) << static_cast<int>(c.mode);
  }
}

TEST(RigidBody, SleeperWakesWhenItsSupportGoes) {
  PhysicsScene s;
  Object& ground = s.ground();
  Object& crate = s.solid("Crate", {0, 0.5f, 0}, boxShape({1, 1, 1}));
  Rigidbody& rb = s.body(crate);
  s.seconds(1);
  ASSERT_TRUE(rb.sleeping());
  ground.setActive(false);
  s.seconds(0.5f);
  EXPECT_FALSE(rb.sleeping());
  EXPECT_LT(crate.transform().position().y, -0.5f);
}
