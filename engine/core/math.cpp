/*
 * Builds and takes apart rotations, eases values toward a target and composes transforms, as
 * functions that share no state. euler and eulerAngles are a pair that must agree on one rotation
 * order, and the quaternion easeToward goes through nlerp, so it too takes the shorter arc.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

quat euler(vec3 d) {
  const quat qx = glm::angleAxis(d.x * kDeg2Rad, vec3(1, 0, 0));
  const quat qy = glm::angleAxis(d.y * kDeg2Rad, vec3(0, 1, 0));
  const quat qz = glm::angleAxis(d.z * kDeg2Rad, vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative angle such as -1e-9 rounds to exactly 360.0f, which would fall
  // outside [0, 360).
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

vec3 eulerAngles(quat q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const mat3 m = glm::mat3_cast(glm::normalize(q));
  // In this product m[2][1] is -sin(x). Rounding can push it slightly past 1 in size, where asin
  // would give NaN, hence the clamp.
  const float sx = clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole yaw/roll into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

float easeFraction(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }

float easeToward(float x, float target, float rate, float dt) {
  // The cap stops overshoot: rate 10 with dt 0.2 gives 2, cut to 1, so x lands on the target.
  return x + (target - x) * std::min(1.0f, rate * dt);
}

vec3 easeToward(vec3 x, vec3 target, float rate, float dt) {
  return x + (target - x) * std::min(1.0f, rate * dt);
}

quat easeToward(quat x, quat target, float rate, float dt) {
  return nlerp(x, target, std::min(1.0f, rate * dt));
}

quat nlerp(quat a, quat b, float t) {
  // b and -b are the same rotation; the sign with a non-negative dot product gives the shorter way
  // round.
  if (glm::dot(a, b) < 0.0f) b = -b;
  const quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
               a.z + (b.z - a.z) * t);
  const float len = glm::length(r);
  return len > 0.0f ? r / len : quat(1, 0, 0, 0);
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }
vec3 lerpClamped(vec3 a, vec3 b, float t) { return a + (b - a) * clamp01(t); }

bool approxEqual(vec3 a, vec3 b) {
  const vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool approxEqual(quat a, quat b) { return glm::dot(a, b) > 1.0f - 1e-6f; }

quat fromToRotation(vec3 from, vec3 to) {
  // A zero-length direction has no rotation to it; normalising it would give NaN.
  if (glm::dot(from, from) < 1e-20f || glm::dot(to, to) < 1e-20f) return quat(1, 0, 0, 0);
  const vec3 f = glm::normalize(from);
  const vec3 t = glm::normalize(to);
  const float d = glm::dot(f, t);
  if (d >= 1.0f - 1e-6f) return quat(1, 0, 0, 0);
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    vec3 axis = glm::cross(vec3(1, 0, 0), f);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(vec3(0, 1, 0), f);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  const vec3 c = glm::cross(f, t);
  // With d = cos(angle), (1 + d, cross) is the half-angle quaternion scaled by 2cos(angle/2), so
  // normalising suffices. At 90 degrees w is 1 before normalising and 0.7071 after.
  return glm::normalize(quat(1.0f + d, c.x, c.y, c.z));
}

quat lookRotation(vec3 forward, vec3 up) {
  const vec3 z = glm::normalize(forward);
  vec3 x = glm::cross(up, z);
  // An `up` parallel to `forward` gives a zero cross product, which cannot be normalised; world x
  // then stands in for `up`.
  if (glm::dot(x, x) < 1e-10f) x = glm::cross(vec3(1, 0, 0), z);
  x = glm::normalize(x);
  const vec3 y = glm::cross(z, x);
  return glm::quat_cast(mat3(x, y, z));
}

mat4 trs(vec3 p, quat r, vec3 s) {
  mat4 m = glm::mat4_cast(r);
  // Scaling whole columns gives rotation times scale, so the scale acts along the local axes.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = vec4(p, 1.0f);
  return m;
}

}  // namespace eng
