/*
 * The camera is looked up once at start; without one, nothing changes.
 */
#include "game/interface/DepthTexture.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

void DepthTexture::start() {
  cam = getComponent<eng::Camera>();
  if (eng::Camera* c = cam.get()) c->depthTextureMode = true;
}
