// Camera: a scene's point of view, as a component on an object.
//
// Looks along its object's +z (left-handed, y up) from the object's world
// position; vertical field of view in degrees, near and far clip distances.
// With a target texture it renders into that render target (owned by the
// renderer; the camera only names it); otherwise it is drawn on the screen.
// depthTextureMode asks whoever creates its target to keep depth as a
// texture (RenderTargetDesc::depthTexture).
//
// The main camera is the first live camera tagged "MainCamera", else the
// first live camera at all.
//
//     auto& cam = rig.addComponent<eng::Camera>();
//     cam.fieldOfView = 60;
//     rig.setTag("MainCamera");
//     vec3 p = eng::Camera::main(scene)->worldToViewportPoint(head);  // 0..1, bottom-left
#pragma once

#include "engine/core/component.h"
#include "engine/core/handles.h"
#include "engine/core/live_list.h"
#include "engine/render/camera_view.h"

namespace eng {

class Scene;

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool depthTextureMode = false;

  // Renders into `target` of `size` pixels from now on; a null id returns
  // the camera to the screen.
  void setTargetTexture(RenderTargetId target, glm::ivec2 size);
  RenderTargetId targetTexture() const { return target_; }

  // Width over height of what it draws into: its target, else the screen.
  float aspect() const;
  // The camera's pose and projection for this frame.
  CameraView view() const;
  // Viewport point (0..1, origin bottom-left; z the distance ahead).
  vec3 worldToViewportPoint(vec3 world) const;
  // Screen pixels (origin bottom-left), like touches; z the distance ahead.
  vec3 worldToScreenPoint(vec3 world) const;

  static Camera* main(const Scene& scene);

  void onEnable() override;
  void onDisable() override;

 private:
  LiveSlot<Camera> live_;  // in the scene's list while live, for finding and drawing cameras
  RenderTargetId target_;
  glm::ivec2 targetSize_{0};
};

}  // namespace eng
