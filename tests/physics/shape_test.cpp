#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/overlap.h"
#include "tests/physics/physics_scene.h"

using namespace physics_test;

namespace {

struct Placed {
  ColliderDesc shape;
  vec3 position{0.0f};
  vec3 euler{0.0f};
  vec3 scale{1.0f};
  WorldShape world() const { return makeWorldShape(shape, trs(position, eng::euler(euler), scale)); }
};

}  // namespace

// Each case sits just inside and just outside touching distance, so a wrong
// scale rule or a wrong distance test flips one of them.
struct OverlapCase {
  const char* name;
  Placed a;
  Placed b;
  bool overlaps;
};
class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, AsWorkedOut) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(shapesOverlap(c.a.world(), c.b.world()), c.overlaps);
  EXPECT_EQ(shapesOverlap(c.b.world(), c.a.world()), c.overlaps);
}

const Placed unitBox{boxShape({1, 1, 1})};
const Placed ball{sphereShape(0.5f)};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"BoxesNear", unitBox, {boxShape({1, 1, 1}), {0.99f, 0, 0}}, true},
        OverlapCase{"BoxesApart", unitBox, {boxShape({1, 1, 1}), {1.01f, 0, 0}}, false},
        // Turned 45 degrees about y the box reaches 0.707 along x.
        OverlapCase{"TurnedBoxCornerIn", unitBox, {boxShape({1, 1, 1}), {1.2f, 0, 0}, {0, 45, 0}}, true},
        OverlapCase{"TurnedBoxCornerOut", unitBox, {boxShape({1, 1, 1}), {1.22f, 0, 0}, {0, 45, 0}}, false},
        // Edge on edge: only the edge-edge axis (world y) separates them, above 1.414.
        OverlapCase{"CrossedEdgesApart", {boxShape({1, 1, 1}), {0, 0, 0}, {45, 0, 0}},
                    {boxShape({1, 1, 1}), {0, 1.43f, 0}, {0, 0, 45}}, false},
        OverlapCase{"CrossedEdgesTouch", {boxShape({1, 1, 1}), {0, 0, 0}, {45, 0, 0}},
                    {boxShape({1, 1, 1}), {0, 1.4f, 0}, {0, 0, 45}}, true},
        // Scale (4, 1, 1): the box reaches x = 2.
        OverlapCase{"ScaledBoxIn", {boxShape({1, 1, 1}), {0, 0, 0}, {0, 0, 0}, {4, 1, 1}}, {ball.shape, {2.45f, 0, 0}}, true},
        OverlapCase{"ScaledBoxOut", {boxShape({1, 1, 1}), {0, 0, 0}, {0, 0, 0}, {4, 1, 1}}, {ball.shape, {2.55f, 0, 0}}, false},
        // A sphere takes the largest axis scale: radius 1.5.
        OverlapCase{"ScaledSphereIn", {sphereShape(0.5f), {0, 0, 0}, {0, 0, 0}, {1, 3, 1}}, {ball.shape, {1.95f, 0, 0}}, true},
        OverlapCase{"ScaledSphereOut", {sphereShape(0.5f), {0, 0, 0}, {0, 0, 0}, {1, 3, 1}}, {ball.shape, {2.05f, 0, 0}}, false},
        // Capsule radius 0.5, height 3 along y: caps end at y = +-1.5.
        OverlapCase{"CapsuleCapIn", {capsuleShape(0.5f, 3)}, {ball.shape, {0, 1.95f, 0}}, true},
        OverlapCase{"CapsuleCapOut", {capsuleShape(0.5f, 3)}, {ball.shape, {0, 2.05f, 0}}, false},
        // Scale (2, 1, 1) on a y capsule widens the radius to 1, height stays 3.
        OverlapCase{"WideCapsuleIn", {capsuleShape(0.5f, 3), {0, 0, 0}, {0, 0, 0}, {2, 1, 1}}, {ball.shape, {1.45f, 0, 0}}, true},
        OverlapCase{"WideCapsuleOut", {capsuleShape(0.5f, 3), {0, 0, 0}, {0, 0, 0}, {2, 1, 1}}, {ball.shape, {1.55f, 0, 0}}, false},
        // A capsule along z lying above a box edge, 0.05 clear / 0.05 into it.
        OverlapCase{"CapsuleOverEdgeOut", unitBox, {capsuleShape(0.3f, 4, 2), {0.5f + 0.25f, 0.5f + 0.25f, 0}}, false},
        OverlapCase{"CapsuleOverEdgeIn", unitBox, {capsuleShape(0.3f, 4, 2), {0.5f + 0.18f, 0.5f + 0.18f, 0}}, true},
        // A long capsule through a box, both ends outside.
        OverlapCase{"CapsuleThroughBox", unitBox, {capsuleShape(0.1f, 6, 0)}, true},
        OverlapCase{"CapsulesCrossing", {capsuleShape(0.2f, 4, 0)}, {capsuleShape(0.2f, 4, 2), {0, 0.39f, 0}}, true},
        OverlapCase{"CapsulesPassing", {capsuleShape(0.2f, 4, 0)}, {capsuleShape(0.2f, 4, 2), {0, 0.41f, 0}}, false},
        OverlapCase{"OffsetCentre", {{.shape = ColliderShape::Box, .center = {0, 1, 0}}}, {ball.shape, {0, 1.95f, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderInput, BadShapeIsRepairedAndReportedByName) {
  PhysicsScene s;
  startLogCapture();
  Object& o = s.solid("Gate", {0, 0, 0},
                      {.shape = ColliderShape::Capsule, .size = {-2, 1, 1}, .radius = NAN, .height = -3, .direction = 7});
  const auto log = capturedLog();
  stopLogCapture();
  const ColliderDesc& d = o.getComponent<Collider>()->desc();
  EXPECT_EQ(d.size, vec3(2, 1, 1));
  EXPECT_EQ(d.radius, 0.5f);
  EXPECT_EQ(d.height, 3.0f);
  EXPECT_EQ(d.direction, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("'Gate'"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("direction"), std::string::npos) << log[0];
  s.steps(2);  // and it simulates without trouble
}

TEST(RigidbodyInput, BadValuesAreRefusedWithAnError) {
  PhysicsScene s;
  startLogCapture();
  Object& o = s.solid("Crate", {0, 0, 0}, boxShape({1, 1, 1}));
  Rigidbody& rb = s.body(o, {.mass = 0, .useGravity = false, .drag = -1});
  rb.setMass(-2);
  rb.addForce({NAN, 0, 0});
  rb.addForce({INFINITY, 0, 0}, ForceMode::Impulse);  // reported once per body
  rb.addExplosionForce(NAN, {0, 0, 0}, 1);
  const auto log = capturedLog();
  stopLogCapture();
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_EQ(rb.drag(), 0.0f);
  EXPECT_EQ(log.size(), 3u);  // constructor repair, setMass, first bad force
  s.steps(1);
  EXPECT_EQ(rb.velocity(), vec3(0));
  EXPECT_TRUE(std::isfinite(o.transform().position().x));
}

TEST(WorldInput, OddTimeStepsNeverHangOrCorrupt) {
  PhysicsScene s;
  s.ground();
  Object& o = s.solid("Crate", {0, 0.5f, 0}, boxShape({1, 1, 1}));
  s.body(o);
  s.world.simulate(s.scene, NAN);
  s.world.simulate(s.scene, -1.0f);
  s.world.simulate(s.scene, 1e9f);  // capped at one long frame's worth of steps
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
  startLogCapture();
  s.scene.time().fixedDeltaTime = 0.0f;  // falls back to 0.02 s, says so once
  s.world.simulate(s.scene, 0.05f);
  s.world.simulate(s.scene, 0.05f);
  const auto log = capturedLog();
  stopLogCapture();
  EXPECT_LE(log.size(), 1u);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
}
