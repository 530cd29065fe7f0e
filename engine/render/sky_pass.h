// SkyPass: the background: a vertical gradient from the ground colour below
// the horizon, through the horizon band, to the zenith colour, drawn at the
// far plane after the opaque meshes, so only uncovered pixels pay for it.
// The frame is cleared to the ground colour, and the gradient is drawn only
// over the band of the screen where it is not plain ground colour: a
// camera looking down at the track sees it in the top part only.
// Internal to engine/render.
#pragma once

#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"

namespace eng {

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // The frame must have been cleared to the environment's skyBottom.
  void draw(const PassContext& ctx);

  // The lowest row, in NDC, below which the camera's view rays see only the
  // ground colour: -1 when the gradient reaches the bottom of the screen,
  // 1 when it shows nowhere. `right` and `up` are scaled to the screen's
  // edges.
  static float lowestGradientRow(vec3 forward, vec3 right, vec3 up);

 private:
  GlProgram program_;
  GLint uForward_, uRight_, uUp_, uTop_, uHorizon_, uBottom_, uLowest_;
  GLuint emptyVao_ = 0;
};

}  // namespace eng
