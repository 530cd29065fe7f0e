// SkyPass: the background: a vertical gradient from the ground colour below
// the horizon, through the horizon band, to the zenith colour, drawn as one
// full-screen triangle at the far plane, after the opaque meshes, so only
// uncovered pixels pay for it. Internal to engine/render.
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

  void draw(const PassContext& ctx);

 private:
  GlProgram program_;
  GLint uForward_, uRight_, uUp_, uTop_, uHorizon_, uBottom_;
  GLuint emptyVao_ = 0;
};

}  // namespace eng
