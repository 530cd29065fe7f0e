// ShadowPass: blob shadows, soft dark discs lying on the ground, blended
// over the opaque picture in one call. Internal to engine/render.
#pragma once

#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/instanced_quads.h"

namespace eng {

class ShadowPass {
 public:
  ShadowPass();
  void draw(const PassContext& ctx);

 private:
  GlProgram program_;
  GLint uViewProjection_, uCameraPosition_, uFogRange_;
  InstancedQuads quads_;
  std::vector<float> data_;
};

}  // namespace eng
