/*
 * Pins down the conventions of the engine's maths: Euler angles in degrees, +z as forward, easing
 * that stops at its target, comparison tolerances, and rotations built from directions. Rotations
 * are mostly compared as rotations or by the vectors they turn, because different angles can
 * describe the same turn.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace eng;

namespace {
// The tolerance is absolute and applies to each component by itself, not to the distance between
// the points.
void expectNear(vec3 a, vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Euler, KnownAxesOfTheConvention) {
  struct Case {
    vec3 euler, local, world;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},   // yaw: +x turns to -z
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // ... and +z (forward) to +x
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch down: forward points down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: +x turns to +y
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
  };
  // Each row turns a local direction by the angles and compares the result with the world
  // direction.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expectNear(euler(c.euler) * c.local, c.world);
  }
}

// In a quaternion product the rightmost factor acts first, so the z turn stands last. With three
// non-zero angles another order would give another rotation.
TEST(Euler, AppliesZThenXThenY) {
  // z first, then x, then y: the same as composing single-axis rotations.
  const quat composed = euler(0, 30, 0) * euler(20, 0, 0) * euler(0, 0, 10);
  EXPECT_TRUE(approxEqual(euler(20, 30, 10), composed));
}

TEST(Euler, RoundTripsThroughQuaternions) {
  const vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {0, 0, 0}, {80, 190, 300}};
  for (vec3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
    const vec3 back = eulerAngles(euler(a));
    // The angles may come back as a different triple for the same turn, so the rotations are
    // compared; the loop below only requires each angle to lie in [0, 360).
    EXPECT_TRUE(approxEqual(euler(back), euler(a)));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Here the pitch is far from 90 degrees, and the very same three angles are expected back, with
  // a looser tolerance.
  expectNear(eulerAngles(euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Euler, GimbalLockStillRoundTrips) {
  // At a pitch of 90 degrees yaw and roll turn about the same line, so 40 and 25 cannot be
  // recovered separately. Only the combined rotation has to survive.
  const quat q = euler(90, 40, 25);
  EXPECT_TRUE(approxEqual(euler(eulerAngles(q)), q));
}

TEST(Easing, MovesByTheFractionAndNeverOvershoots) {
  // The fraction is rate times time step: 5 * 0.1 = 0.5, half of the way to 10.
  EXPECT_FLOAT_EQ(easeToward(0.0f, 10.0f, 5.0f, 0.1f), 5.0f);
  EXPECT_FLOAT_EQ(easeToward(0.0f, 10.0f, 5.0f, 1.0f), 10.0f);  // min(1, k dt) caps at the target
  EXPECT_FLOAT_EQ(easeToward(2.0f, 2.0f, 5.0f, 0.1f), 2.0f);
  expectNear(easeToward(vec3(0), vec3(2, 4, -6), 2.5f, 0.2f), {1, 2, -3});
}

TEST(Easing, RotationBlendsByNlerpAlongTheShortArc) {
  const quat a = euler(0, 0, 0);
  const quat b = euler(0, 90, 0);
  // The fraction is 0.5 again, so the blend lands midway at 45 degrees.
  const quat half = easeToward(a, b, 5.0f, 0.1f);
  EXPECT_TRUE(approxEqual(half, euler(0, 45, 0)));
  // The negated target is the same rotation; the blend must not go the long way.
  EXPECT_TRUE(approxEqual(nlerp(a, -b, 0.5f), euler(0, 45, 0)));
  // A plain blend of two unit quaternions is shorter than 1; the result must be normalized to
  // remain a rotation.
  EXPECT_NEAR(glm::length(nlerp(a, b, 0.3f)), 1.0f, 1e-6f);
}

TEST(ApproxEqual, UsesTheEngineTolerances) {
  EXPECT_TRUE(approxEqual(vec3(1, 2, 3), vec3(1, 2, 3.000009f)));
  EXPECT_FALSE(approxEqual(vec3(1, 2, 3), vec3(1, 2, 3.0001f)));
  // A hundredth of a degree counts as equal, half a degree does not.
  EXPECT_TRUE(approxEqual(euler(0, 10, 0), euler(0, 10.01f, 0)));
  EXPECT_FALSE(approxEqual(euler(0, 10, 0), euler(0, 10.5f, 0)));
}

TEST(FromToRotation, TurnsOneDirectionIntoAnother) {
  // The second pair is opposite, where the cross product vanishes and gives no axis. The third has
  // inputs that are not unit length, and the last needs no turn.
  const vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 1, 0}, {0, 0, 2}}, {{0, 1, 0}, {0, 1, 0}}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0].x << " " << p[0].y << " " << p[0].z << " to " << p[1].x << " " << p[1].y << " " << p[1].z);
    const vec3 turned = fromToRotation(p[0], p[1]) * glm::normalize(p[0]);
    expectNear(turned, glm::normalize(p[1]));
  }
}

// A zero vector cannot be normalized without dividing by zero, so either argument being zero must
// yield the identity, written here with w first.
TEST(FromToRotation, ZeroLengthDirectionGivesNoTurnInsteadOfNaN) {
  EXPECT_TRUE(approxEqual(fromToRotation(vec3(0), vec3(0, 1, 0)), quat(1, 0, 0, 0)));
  EXPECT_TRUE(approxEqual(fromToRotation(vec3(1, 0, 0), vec3(0)), quat(1, 0, 0, 0)));
}

TEST(LookRotation, ForwardIsPlusZ) {
  EXPECT_TRUE(approxEqual(lookRotation({0, 0, 1}), quat(1, 0, 0, 0)));
  expectNear(lookRotation({1, 0, 0}) * vec3(0, 0, 1), {1, 0, 0});
  EXPECT_TRUE(approxEqual(lookRotation({1, 0, 0}), euler(0, 90, 0)));
}
