/*
 * Steps punch and shake tweens frame by frame and checks the path they take, how far they stray
 * and where they end. The first two tests query the waypoint arithmetic directly, with no scene.
 * The others create an object in a TweenFixture, start a tween on it and compare its transform
 * with the recorded start after a step. Frames must run past the tween's duration before the end
 * state is checked, since the object returns to its start when the tween finishes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/waypoint_path.h"
#include "tests/tween/tween_fixture.h"

using namespace eng;

namespace {

struct PathCase {
  float duration;
  int vibrato;
  // Read by the punch test alone; the shake test takes its duration, vibrato and dt from the same
  // cases.
  float elasticity;
  float dt;
};

// Frame steps that do and do not divide the duration, and vibratos that give
// few or many segments.
const PathCase kCases[] = {
    {1.0f, 10, 1.0f, 1.0f / 60.0f},  // the win screen's coin punch
    {0.3f, 10, 0.5f, 1.0f / 60.0f},
    {0.1f, 5, 1.0f, 1.0f / 30.0f},   // one frame holds several segments
    {0.7f, 3, 0.0f, 0.013f},
    {2.0f, 40, 1.0f, 1.0f / 7.0f},
};

}  // namespace

TEST(PunchPath, SwingsBackAndForthWithFallingStrengthAndEndsAtZero) {
  const PunchPath punch{.punch = {0.1f, 0.2f, 0.0f}, .elasticity = 1.0f};
  const int n = 10;
  const vec3 dir = glm::normalize(punch.punch);
  EXPECT_EQ(punch.waypoint(0, n), punch.punch);
  float lastLength = glm::length(punch.punch);
  // The loop stops before waypoint n - 1 because that one is zero: for n = 10 it is waypoint 9, an
  // odd one, and its dot product of 0 would fail the test for a negative swing.
  for (int k = 1; k < n - 1; ++k) {
    const vec3 w = punch.waypoint(k, n);
    const float along = glm::dot(w, dir);
    EXPECT_EQ(along < 0.0f, k % 2 == 1) << "waypoint " << k;
    EXPECT_LT(glm::length(w), lastLength + 1e-6f) << "waypoint " << k;
    lastLength = glm::length(w);
  }
  EXPECT_EQ(punch.waypoint(n - 1, n), vec3(0.0f));
  // Elasticity 0: the swings back stop at the start.
  const PunchPath stiff{.punch = {0.1f, 0.2f, 0.0f}, .elasticity = 0.0f};
  EXPECT_EQ(stiff.waypoint(1, n), vec3(0.0f));
}

TEST(WaypointPath, SegmentsCoverTheDurationInOrder) {
  for (bool growing : {true, false}) {
    SCOPED_TRACE(growing ? "growing segments" : "equal segments");
    const WaypointPath path{.count = 7, .duration = 0.9f, .growing = growing};
    float last = 0.0f;
    // Starting from 0 makes the first segment prove a positive length too; a zero-length segment
    // would fail the strict comparison.
    for (int i = 0; i < path.count; ++i) {
      EXPECT_GT(path.segmentEnd(i), last);
      last = path.segmentEnd(i);
    }
    // Compared exactly, so the last segment may not end a rounding error before or after the
    // duration.
    EXPECT_EQ(path.segmentEnd(path.count - 1), 0.9f);
    // Growing segments: each one lasts longer than the one before.
    if (growing) {
      EXPECT_GT(path.segmentEnd(6) - path.segmentEnd(5), path.segmentEnd(1) - path.segmentEnd(0));
    }
  }
  // Vibrato times duration gives 10 here. The next line would give 0.5 and gets 2, the last two
  // must end at the upper limit although the product does not fit an int or is not a number.
  EXPECT_EQ(WaypointPath::waypointCount(10, 1.0f), 10);
  EXPECT_EQ(WaypointPath::waypointCount(5, 0.1f), 2);
  EXPECT_EQ(WaypointPath::waypointCount(1 << 30, 1e9f), WaypointPath::kMaxWaypoints);
  EXPECT_EQ(WaypointPath::waypointCount(10, NAN), WaypointPath::kMaxWaypoints);
}

TEST(PunchScale, OscillatesAroundTheStartAndReturnsExactlyToIt) {
  for (const PathCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << " vibrato " << c.vibrato << " dt " << c.dt);
    TweenFixture f;
    Object& o = f.scene.create("coins");
    const vec3 start(1.3f, 0.7f, 2.1f);
    o.transform().setLocalScale(start);
    const vec3 punch(0.1f, 0.1f, 0.1f);
    int completed = 0;
    f.tweens.punchScale(o, punch, c.duration, c.vibrato, c.elasticity, [&] { ++completed; });
    bool above = false;
    bool below = false;
    // Three frames more than the duration needs, so rounding in the summed steps cannot leave the
    // tween unfinished: 0.7 s at 0.013 s is 53.8, so 54 + 3 = 57 frames. The spare frames would
    // also reveal a second callback.
    const int steps = static_cast<int>(std::ceil(c.duration / c.dt)) + 3;
    for (int i = 0; i < steps; ++i) {
      f.step(c.dt);
      const vec3 d = o.transform().localScale() - start;
      EXPECT_LE(glm::length(d), glm::length(punch) + 1e-5f);
      above |= d.x > 1e-4f;
      below |= d.x < -1e-4f;
    }
    EXPECT_TRUE(above);
    // With elasticity 0 there is no swing below the start, and a few coarse frames can step over
    // it: 0.1 s at 1/30 s is about 3 frames, so that case is left out.
    if (c.elasticity > 0.0f && c.duration / c.dt > 4.0f) {
      EXPECT_TRUE(below);
    }
    EXPECT_EQ(o.transform().localScale(), start);  // exactly, not nearly
    EXPECT_EQ(completed, 1);
  }
}

TEST(ShakePosition, StaysWithinStrengthAndReturnsExactlyToTheStart) {
  const vec3 strength(0.2f, 0.45f, 0.2f);
  for (const PathCase& c : kCases) {
    for (bool fadeOut : {false, true}) {
      SCOPED_TRACE(testing::Message() << "duration " << c.duration << " dt " << c.dt << " fadeOut " << fadeOut);
      TweenFixture f;
      Object& cam = f.scene.create("camera");
      const vec3 start(0.25f, 4.5f, -7.125f);
      cam.transform().setLocalPosition(start);
      const TweenId id = f.tweens.shakePosition(cam, c.duration, strength, c.vibrato, 90.0f, false, fadeOut);
      bool moved = false;
      const int steps = static_cast<int>(std::ceil(c.duration / c.dt)) + 3;
      for (int i = 0; i < steps; ++i) {
        f.step(c.dt);
        // Compared axis by axis, because y may move 0.45 while x and z may move 0.2.
        const vec3 d = glm::abs(cam.transform().localPosition() - start);
        EXPECT_LE(d.x, strength.x + 1e-5f);
        EXPECT_LE(d.y, strength.y + 1e-5f);
        EXPECT_LE(d.z, strength.z + 1e-5f);
        moved |= glm::length(d) > 1e-3f;
      }
      EXPECT_TRUE(moved);
      EXPECT_EQ(cam.transform().localPosition(), start);
      EXPECT_FALSE(f.tweens.isActive(id));
    }
  }
}

TEST(ShakePosition, SnappingKeepsWholeUnitsAndStillEndsOnTheStart) {
  TweenFixture f;
  Object& o = f.scene.create("o");
  // The start lies off the whole units, so whole positions below mean that the position itself is
  // rounded and not merely the offset from the start.
  const vec3 start(0.25f, 0.5f, 0.0f);
  o.transform().setLocalPosition(start);
  f.tweens.shakePosition(o, 1.0f, vec3(3.0f), 10, 90.0f, /*snapping=*/true);
  // 30 frames cover 0.5 s of the 1 s shake, so the rounding is checked while it still runs; the
  // end at 0.25 and 0.5 is not whole.
  for (int i = 0; i < 30; ++i) {
    f.step(1.0f / 60.0f);
    const vec3 p = o.transform().localPosition();
    EXPECT_EQ(p, glm::round(p));
  }
  f.run(1.0f);
  EXPECT_EQ(o.transform().localPosition(), start);
}

TEST(ShakePosition, FadeOutShrinksTheLateSwings) {
  // Largest offset in the last quarter, measured in units of the strength.
  auto lateSwing = [](bool fadeOut) {
    TweenFixture f;
    Object& o = f.scene.create("o");
    const vec3 strength(0.2f, 0.45f, 0.2f);
    f.tweens.shakePosition(o, 1.0f, strength, 10, 90.0f, false, fadeOut);
    float largest = 0.0f;
    for (int i = 1; i <= 60; ++i) {
      f.step(1.0f / 60.0f);
      // Frames 46 to 60 are the last quarter. Dividing by the strength lets the three axes count
      // equally.
      if (i > 45) largest = std::max(largest, glm::length(o.transform().localPosition() / strength));
    }
    return largest;
  };
  EXPECT_LT(lateSwing(true), 0.35f);
  EXPECT_GT(lateSwing(false), 0.5f);
}
