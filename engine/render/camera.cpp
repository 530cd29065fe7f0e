/*
 * Combines a camera's transform and lens settings with the size of whatever it draws into. Nothing
 * is cached: the view, the aspect and the point conversions read current values on each call, and
 * a target texture takes precedence over the screen.
 */
#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

void Camera::setTargetTexture(RenderTargetId target, glm::ivec2 size) {
  target_ = target;
  targetSize_ = target ? size : glm::ivec2(0);
}

float Camera::aspect() const {
  if (target_ && targetSize_.x > 0 && targetSize_.y > 0) {
    return static_cast<float>(targetSize_.x) / static_cast<float>(targetSize_.y);
  }
  const Screen& s = scene().screen();
  // A screen without a size counts as square, which avoids dividing by zero.
  return s.width > 0 && s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

CameraView Camera::view() const {
  const Transform& t = transform();
  return {.position = t.position(),
          .rotation = t.rotation(),
          .fieldOfView = fieldOfView,
          .nearClip = nearClipPlane,
          .farClip = farClipPlane};
}

vec3 Camera::worldToViewportPoint(vec3 world) const { return view().worldToViewportPoint(world, aspect()); }

vec3 Camera::worldToScreenPoint(vec3 world) const {
  const vec3 v = worldToViewportPoint(world);
  const bool toTarget = target_ && targetSize_.x > 0;
  const float w = toTarget ? static_cast<float>(targetSize_.x) : static_cast<float>(scene().screen().width);
  const float h = toTarget ? static_cast<float>(targetSize_.y) : static_cast<float>(scene().screen().height);
  // Viewport (0.25, 0.5) on 1080 by 1920 pixels gives (270, 960).
  return {v.x * w, v.y * h, v.z};
}

Camera* Camera::main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* cam : scene.liveList<Camera>()) {
    if (!cam) continue;
    if (cam->object().compareTag("MainCamera")) return cam;
    // Kept only as the fallback: a tagged camera later in the list still wins, and with no live
    // camera the result is null.
    if (!first) first = cam;
  }
  return first;
}

void Camera::onEnable() { live_.join(scene().liveList<Camera>(), *this); }
void Camera::onDisable() { live_.leave(); }

}  // namespace eng
