#include "engine/render/sky_pass.h"

#include <cmath>

namespace eng {

namespace {

const char* kVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by tan(fov/2) * aspect
uniform vec3 uUp;     // scaled by tan(fov/2)
out vec3 vDirection;
void main() {
  // One triangle covering the screen, from the vertex id alone.
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDirection = uForward + uRight * ndc.x + uUp * ndc.y;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kFragment = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
in vec3 vDirection;
out vec4 fragColor;
void main() {
  float y = normalize(vDirection).y;
  vec3 rgb = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, min(-y * 6.0, 1.0));
  fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_("sky", kVertex, kFragment) {
  uForward_ = program_.uniform("uForward");
  uRight_ = program_.uniform("uRight");
  uUp_ = program_.uniform("uUp");
  uTop_ = program_.uniform("uTop");
  uHorizon_ = program_.uniform("uHorizon");
  uBottom_ = program_.uniform("uBottom");
  glGenVertexArrays(1, &emptyVao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &emptyVao_); }

void SkyPass::draw(const PassContext& ctx) {
  const CameraView& cam = ctx.frame->camera;
  const Environment& env = ctx.frame->environment;
  const float t = std::tan(clamp(cam.fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
  const vec3 forward = cam.forward();
  const vec3 right = cam.right() * (t * ctx.aspect);
  const vec3 up = cam.up() * t;
  // Drawn after the opaque meshes at the far plane, so only pixels nothing
  // else covered pay for the gradient.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  glUniform3fv(uForward_, 1, &forward[0]);
  glUniform3fv(uRight_, 1, &right[0]);
  glUniform3fv(uUp_, 1, &up[0]);
  glUniform3fv(uTop_, 1, &env.skyTop[0]);
  glUniform3fv(uHorizon_, 1, &env.skyHorizon[0]);
  glUniform3fv(uBottom_, 1, &env.skyBottom[0]);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++ctx.stats->drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
