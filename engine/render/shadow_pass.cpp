/*
 * Draws the frame's shadow discs as instanced flat quads in the XZ plane, faded to nothing at the
 * rim by the fragment shader. Each call packs the visible discs into data_, five floats apiece,
 * sets the camera and fog uniforms, and issues one instanced draw. Depth writing, depth function,
 * blending and polygon offset are put back afterwards.
 */
#include "engine/render/shadow_pass.h"

namespace eng {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iDisc;  // centre, radius
layout(location = 2) in float iOpacity;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec3 vWorld;
out float vOpacity;
void main() {
  vec3 world = iDisc.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iDisc.w;
  vCorner = aCorner;
  vWorld = world;
  vOpacity = iOpacity;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Darkness is full out to 0.35 of the radius and gone at the rim: opacity 0.5 at r = 0.675,
// halfway along the fade, gives alpha 0.25 without fog. uFogRange.z is 1 or 0 and switches the fog
// term.
const char* kFragment = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogRange;
in vec2 vCorner;
in vec3 vWorld;
in float vOpacity;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, r)) * (1.0 - fog * uFogRange.z);
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

}  // namespace

// {4, 1} matches iDisc and iOpacity, and so the five floats that draw packs per disc.
ShadowPass::ShadowPass() : program_("blob shadow", kVertex, kFragment), quads_({4, 1}) {
  uViewProjection_ = program_.uniform("uViewProjection");
  uCameraPosition_ = program_.uniform("uCameraPosition");
  uFogRange_ = program_.uniform("uFogRange");
}

void ShadowPass::draw(const PassContext& ctx) {
  const Frame& f = *ctx.frame;
  if (f.shadows.empty()) return;
  data_.clear();
  for (const ShadowDisc& s : f.shadows) {
    if (s.radius <= 0.0f || s.opacity <= 0.0f) continue;
    data_.insert(data_.end(), {s.position.x, s.position.y, s.position.z, s.radius, clamp01(s.opacity)});
  }
  const Environment& env = f.environment;
  program_.use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &ctx.viewProjection[0][0]);
  glUniform3fv(uCameraPosition_, 1, &f.camera.position[0]);
  glUniform3f(uFogRange_, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
  // Test against the ground's depth but never write, and pull the disc
  // toward the camera a little so it does not fight with the ground.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -4.0f);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The alpha factors keep the target's alpha as it was; only colour is darkened.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  quads_.draw(data_.data(), static_cast<int>(data_.size() / 5), *ctx.stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
