// Math conventions of the whole game, on GLM.
//
// Left-handed, y up, z forward: the camera looks along its own +z and the
// track runs along world +x. A rotation written (x, y, z) is Euler degrees
// applied about z first, then x, then y, so euler({0, 90, 0}) turns local +x
// to world -z and local +z to world +x (positive yaw is clockwise seen from
// above). Everything is single precision; constants are float32.
//
// "X eases toward T at rate k" is one call per frame:
//     x = eng::easeToward(x, target, k, dt);   // x += (t - x) * min(1, k*dt)
// The rotation form blends unit quaternions by normalised lerp.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::quat;
using glm::mat4;
using glm::mat3;

// "No rotation": Euler (0, 0, 0).
inline const quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Rotation from Euler degrees (z, then x, then y) and back. eulerAngles
// returns each angle in [0, 360).
quat euler(vec3 degrees);
inline quat euler(float x, float y, float z) { return euler(vec3(x, y, z)); }
vec3 eulerAngles(quat q);

// Fraction of the way to move this frame: min(1, k*dt), never negative.
float easeFraction(float rate, float dt);
float easeToward(float x, float target, float rate, float dt);
vec3 easeToward(vec3 x, vec3 target, float rate, float dt);
quat easeToward(quat x, quat target, float rate, float dt);

// Normalised linear interpolation of unit quaternions (shortest arc).
quat nlerp(quat a, quat b, float t);
// Unclamped lerp helpers with the engine's naming.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
float lerpClamped(float a, float b, float t);
vec3 lerpClamped(vec3 a, vec3 b, float t);

// Approximate equality: vectors when the squared length of the difference is
// below 1e-10, quaternions when their dot product exceeds 1 - 1e-6.
bool approxEqual(vec3 a, vec3 b);
bool approxEqual(quat a, quat b);

// The shortest rotation turning direction `from` into direction `to`;
// identity when either has zero length.
quat fromToRotation(vec3 from, vec3 to);
// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
quat lookRotation(vec3 forward, vec3 up = vec3(0, 1, 0));

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// Axis-aligned box (meshes, colliders, culling).
struct Bounds {
  vec3 min{0.0f};
  vec3 max{0.0f};
  vec3 center() const { return (min + max) * 0.5f; }
  vec3 size() const { return max - min; }
  bool overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

// Translation-rotation-scale to a matrix (scale first, then rotation, then translation).
mat4 trs(vec3 position, quat rotation, vec3 scale);

}  // namespace eng
