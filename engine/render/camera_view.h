// CameraView: where a frame is seen from, and the projection conventions.
//
// A plain value: the camera's world position and rotation (it looks along
// its own +z, y up, left-handed), the vertical field of view in degrees and
// the clip distances. The projection maps view-space z in [near, far] to GL
// depth -1..1. Aspect ratios come from the target being drawn into.
//
// Viewport points: x and y run 0..1 across the target with the origin at the
// bottom-left; z is the distance in front of the camera along its forward
// axis (negative behind it).
//
//     eng::CameraView cam{.position = {-6, 5, 0}, .rotation = eng::euler(30, 90, 0)};
//     vec3 p = cam.worldToViewportPoint(head, 1080.0f / 1920.0f);
//     if (p.z > 0) labelAt(p.x * width, p.y * height);
#pragma once

#include "engine/core/math.h"

namespace eng {

// Left-handed perspective: looks along +z, vertical fov in degrees.
mat4 perspectiveLH(float fovYDegrees, float aspect, float nearClip, float farClip);

struct CameraView {
  vec3 position{0.0f};
  quat rotation{1, 0, 0, 0};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  vec3 forward() const { return rotation * vec3(0, 0, 1); }
  vec3 right() const { return rotation * vec3(1, 0, 0); }
  vec3 up() const { return rotation * vec3(0, 1, 0); }

  mat4 viewMatrix() const;  // world to camera space
  mat4 projectionMatrix(float aspect) const;
  vec3 worldToViewportPoint(vec3 world, float aspect) const;
  // The world direction through a viewport point (origin bottom-left), unit length.
  vec3 viewportPointToRayDirection(vec2 viewport, float aspect) const;
};

}  // namespace eng
