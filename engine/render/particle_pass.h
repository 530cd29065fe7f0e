// ParticlePass: camera-facing particle quads, sorted back to front and drawn
// in one blended call. Internal to engine/render.
#pragma once

#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/instanced_quads.h"

namespace eng {

class ParticlePass {
 public:
  ParticlePass();
  void draw(const PassContext& ctx);

 private:
  GlProgram program_;
  GLint uViewProjection_, uRight_, uUp_, uCameraPosition_, uFogColor_, uFogRange_;
  InstancedQuads quads_;
  std::vector<std::pair<float, const Particle*>> order_;
  std::vector<float> data_;
};

}  // namespace eng
