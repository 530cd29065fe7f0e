/*
 * Computes the offsets and timing that punches and shakes move along. waypointCount() fixes the
 * number of segments, segmentEnd() places them in time, and PunchPath and ShakeWalk supply the
 * offset each one ends on, with the last always zero.
 */
#include "engine/tween/waypoint_path.h"

#include <algorithm>
#include <cmath>

namespace eng {

int WaypointPath::waypointCount(int vibrato, float duration) {
  // Vibrato counts waypoints per second: 10 over 1 s gives 10, while 10 over 0.05 s gives 0.5,
  // raised to 2.
  const float wanted = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f);
  if (!(wanted < static_cast<float>(kMaxWaypoints))) return kMaxWaypoints;  // also NaN
  return std::max(2, static_cast<int>(wanted));
}

float WaypointPath::segmentEnd(int i) const {
  if (i >= count - 1) return duration;  // exact end, whatever the rounding
  const float n = static_cast<float>(count);
  // With 10 waypoints over 1 s, the first segment ends at 2/110, about 0.018 s, when growing, and
  // at 0.1 s otherwise.
  const float k = static_cast<float>(i + 1);
  if (!growing) return duration * k / n;
  // Segment j lasts (j + 1) / (1 + 2 + ... + n) of the duration.
  return duration * (k * (k + 1.0f)) / (n * (n + 1.0f));
}

namespace {
vec3 clampMagnitude(vec3 v, float maxLength) {
  const float len = glm::length(v);
  if (len <= maxLength || len <= 0.0f) return v;
  return v * (std::max(maxLength, 0.0f) / len);
}
}  // namespace

vec3 PunchPath::waypoint(int k, int count) const {
  if (k >= count - 1) return vec3(0.0f);
  if (k == 0) return punch;
  const float full = glm::length(punch);
  // For a punch of length 1 and 10 waypoints, k = 1 swings back by 0.9 times elasticity and k = 2
  // forward by 0.8.
  const float strength = full - full * static_cast<float>(k) / static_cast<float>(count);
  const float e = clamp01(elasticity);
  if (k % 2 != 0) return -clampMagnitude(punch, strength * e);
  return clampMagnitude(punch, strength);
}

vec3 ShakeWalk::next(int k, int count, Random& random) {
  if (k >= count - 1) return vec3(0.0f);
  const float r = clamp(randomness, 0.0f, 180.0f);
  if (k == 0) {
    angle = random.range(0.0f, 360.0f);
  } else {
    // Builds on the angle left by the previous call, so waypoints must be requested in order from
    // 0.
    angle = angle - 180.0f + random.range(-r, r);
  }
  const float yaw = random.range(-r, r);
  const vec3 inPlane(std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), 0.0f);
  const vec3 dir = glm::angleAxis(yaw * kDeg2Rad, vec3(0, 1, 0)) * inPlane;
  const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
  return dir * strength * fade;
}

}  // namespace eng
