/*
 * Turns a frame's particles into instanced quads that the vertex shader spreads along the camera's
 * right and up axes. Each draw filters and depth-sorts the particles, flattens them into ten
 * floats apiece and sends them in one call. The sort list holds pointers into the frame's particle
 * list, so it is rebuilt at each draw before it is read.
 */
#include "engine/render/particle_pass.h"

#include <algorithm>

namespace eng {

namespace {

// The spin turns the corner before it is laid on the camera axes, while vCorner stays unturned for
// the shape test. The shape arrives as a float and gets 0.5 added before truncation, so it returns
// to the exact integer.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;  // position, size
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iSpin;    // rotation (radians), shape
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
flat out int vShape;
void main() {
  float c = cos(iSpin.x), s = sin(iSpin.x);
  vec2 turned = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = iCentre.xyz + (uRight * turned.x + uUp * turned.y) * (0.5 * iCentre.w);
  vCorner = aCorner;
  vColor = iColor;
  vWorld = world;
  vShape = int(iSpin.y + 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shape 0 fades from the centre to nothing at radius 1 (half alpha at 0.5), shape 1 is a disc
// whose edge is about a pixel wide, and other values fill the quad. Fog rises linearly: with a
// range of 10 to 50, a distance of 30 is half fogged. uFogRange.z switches it on or off.
const char* kFragment = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogRange;
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
flat in int vShape;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = 1.0;
  if (vShape == 0) {
    a = 1.0 - smoothstep(0.0, 1.0, r);
  } else if (vShape == 1) {
    float w = max(fwidth(r), 1e-3);
    a = 1.0 - smoothstep(1.0 - w, 1.0, r);
  }
  float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(vColor.rgb, uFogColor, fog * uFogRange.z), vColor.a * a);
}
)";

}  // namespace

// The sizes 4, 4, 2 match iCentre, iColor and iSpin in the shader. Together they are the ten
// floats that draw writes and divides by, so all of these change together.
ParticlePass::ParticlePass() : program_("particles", kVertex, kFragment), quads_({4, 4, 2}) {
  uViewProjection_ = program_.uniform("uViewProjection");
  uRight_ = program_.uniform("uRight");
  uUp_ = program_.uniform("uUp");
  uCameraPosition_ = program_.uniform("uCameraPosition");
  uFogColor_ = program_.uniform("uFogColor");
  uFogRange_ = program_.uniform("uFogRange");
}

void ParticlePass::draw(const PassContext& ctx) {
  const Frame& f = *ctx.frame;
  if (f.particles.empty()) return;
  order_.clear();
  for (const Particle& p : f.particles) {
    if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
    order_.push_back({(ctx.view * vec4(p.position, 1.0f)).z, &p});
  }
  // Far to near; equal depths keep list order so they do not flicker.
  std::sort(order_.begin(), order_.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  data_.clear();
  for (const auto& [depth, p] : order_) {
    if (depth <= 0.0f) continue;  // behind the camera
    data_.insert(data_.end(), {p->position.x, p->position.y, p->position.z, p->size, p->color.r, p->color.g,
                               p->color.b, p->color.a, p->rotation * kDeg2Rad, static_cast<float>(p->shape)});
  }
  const Environment& env = f.environment;
  const vec3 right = f.camera.right(), up = f.camera.up();
  program_.use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &ctx.viewProjection[0][0]);
  glUniform3fv(uRight_, 1, &right[0]);
  glUniform3fv(uUp_, 1, &up[0]);
  glUniform3fv(uCameraPosition_, 1, &f.camera.position[0]);
  glUniform3fv(uFogColor_, 1, &env.fogColor[0]);
  glUniform3f(uFogRange_, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Particles are tested against the scene's depth but leave none of their own, so overlapping
  // ones blend instead of cutting each other out.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_.draw(data_.data(), static_cast<int>(data_.size() / 10), *ctx.stats);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace eng
