/*
 * Nests three objects so that place, tilt and lens offset can each change without disturbing the
 * others, then puts the controller on the innermost and hands it all three and the runner.
 */
#include "game/content/camera_rig.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/flow/game.h"
#include "game/core/names.h"

eng::Object& buildCameraRig(eng::Scene& scene, eng::Object& runner) {
  eng::Object& pivot = scene.create("CameraPivot");
  pivot.transform().setLocalPose({0, 0, 0}, eng::euler(0, 90, 0));
  eng::Object& sub = scene.create(std::string(objectName::CameraSubPivot), &pivot.transform());
  sub.transform().setLocalPose({0, 0, 0}, eng::euler(0, -20, 0));
  eng::Object& camObject = scene.create(std::string(objectName::MainCamera), &sub.transform());
  camObject.setTag("MainCamera");
  // This pose is local to both pivots, so the camera starts with a yaw of 90 - 20 = 70 degrees.
  camObject.transform().setLocalPose({0, 3.1f, -4.6f}, eng::euler(24, 0, 0));
  auto& cam = camObject.addComponent<eng::Camera>();
  cam.fieldOfView = 80.0f;
  cam.farClipPlane = 400.0f;

  auto& controller = camObject.addComponent<game>();
  controller.cameraPivot = &pivot;
  controller.cameraSubPivot = &sub;
  controller.camera = &camObject;
  controller.player = &runner;
  return camObject;
}
