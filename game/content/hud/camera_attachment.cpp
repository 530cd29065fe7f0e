/*
 * Finds the camera once, at start, then reparents to it and sets the pose in the camera's own
 * space.
 */
#include "game/content/hud/camera_attachment.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hud {

void CameraAttachment::start() {
  eng::Object* camera = scene().find(cameraName);
  if (!camera) return;
  transform().setParent(&camera->transform(), false);
  transform().setLocalPose(localPosition, eng::euler(localEuler));
}

}  // namespace hud
