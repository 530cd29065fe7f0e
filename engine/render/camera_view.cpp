#include "engine/render/camera_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

mat4 perspectiveLH(float fovYDegrees, float aspect, float nearClip, float farClip) {
  // Guard the divisions so a zero-sized target or collapsed clip range gives
  // a usable matrix instead of NaNs.
  const float fov = clamp(fovYDegrees, 0.01f, 179.0f) * kDeg2Rad;
  const float n = std::max(nearClip, 1e-4f);
  const float f = std::max(farClip, n * 1.001f);
  return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, n, f);
}

mat4 CameraView::viewMatrix() const {
  return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
         glm::translate(mat4(1.0f), -position);
}

mat4 CameraView::projectionMatrix(float aspect) const {
  return perspectiveLH(fieldOfView, aspect, nearClip, farClip);
}

vec3 CameraView::worldToViewportPoint(vec3 world, float aspect) const {
  const vec4 view = viewMatrix() * vec4(world, 1.0f);
  const vec4 clip = projectionMatrix(aspect) * view;
  // w is the view depth; a point on the camera plane has no projection.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

vec3 CameraView::viewportPointToRayDirection(vec2 viewport, float aspect) const {
  const float t = std::tan(clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
  const float a = aspect > 0.0f ? aspect : 1.0f;
  const vec3 local((viewport.x * 2 - 1) * t * a, (viewport.y * 2 - 1) * t, 1.0f);
  return glm::normalize(rotation * local);
}

}  // namespace eng
