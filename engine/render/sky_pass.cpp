#include "engine/render/sky_pass.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

const char* kVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by tan(fov/2) * aspect
uniform vec3 uUp;     // scaled by tan(fov/2)
uniform float uLowest;  // the band's bottom edge, in NDC
out vec3 vDirection;
void main() {
  // A band across the screen from uLowest up, from the vertex id alone.
  vec2 ndc = vec2(gl_VertexID % 2 == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : uLowest);
  vDirection = uForward + uRight * ndc.x + uUp * ndc.y;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kFragment = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uGroundFade;
in vec3 vDirection;
out vec4 fragColor;
void main() {
  float y = vDirection.y * inversesqrt(dot(vDirection, vDirection));
  // y^0.6 as a cubic in sqrt(y), within 0.004 of it: pow is a log and an
  // exponential on every pixel of a software rasteriser.
  float s = sqrt(max(y, 0.0));
  float rise = s * (0.59388 + s * (0.68726 - s * 0.28511));
  vec3 rgb = y >= 0.0 ? mix(uHorizon, uTop, rise) : mix(uHorizon, uBottom, min(-y * uGroundFade, 1.0));
  fragColor = vec4(rgb, 1.0);
}
)";

// Below the horizon the gradient reaches the ground colour at a sine of
// -1/kGroundFade, and stays there.
constexpr float kGroundFade = 6.0f;

// Whether the view ray through (x, y) in NDC still sees the gradient: its
// sine above the horizon is more than -1/kGroundFade.
bool seesGradient(vec3 forward, vec3 right, vec3 up, float x, float y) {
  const vec3 d = forward + right * x + up * y;
  return d.y * kGroundFade + length(d) > 0.0f;
}

}  // namespace

// Columns are sampled across the screen and each bisected for the row where
// the gradient starts; between samples the edge is a smooth curve, so a hair
// of margin covers it. Any colour error there would be a fraction of a step
// of the gradient anyway.
float SkyPass::lowestGradientRow(vec3 forward, vec3 right, vec3 up) {
  // Rows further up must see more of the sky for the bisection to hold.
  if (up.y * kGroundFade <= length(up)) return -1.0f;
  constexpr int kColumns = 16;
  constexpr float kMargin = 0.01f;
  float lowest = 2.0f;
  for (int i = 0; i <= kColumns; ++i) {
    const float x = -1.0f + 2.0f * static_cast<float>(i) / kColumns;
    if (!seesGradient(forward, right, up, x, 1.0f)) continue;
    if (seesGradient(forward, right, up, x, -1.0f)) return -1.0f;
    float below = -1.0f, above = 1.0f;
    for (int step = 0; step < 20; ++step) {
      const float mid = 0.5f * (below + above);
      (seesGradient(forward, right, up, x, mid) ? above : below) = mid;
    }
    lowest = std::min(lowest, above);
  }
  return lowest > 1.0f ? 1.0f : std::max(lowest - kMargin, -1.0f);
}

SkyPass::SkyPass() : program_("sky", kVertex, kFragment) {
  uForward_ = program_.uniform("uForward");
  uRight_ = program_.uniform("uRight");
  uUp_ = program_.uniform("uUp");
  uTop_ = program_.uniform("uTop");
  uHorizon_ = program_.uniform("uHorizon");
  uBottom_ = program_.uniform("uBottom");
  uLowest_ = program_.uniform("uLowest");
  program_.use();
  glUniform1f(program_.uniform("uGroundFade"), kGroundFade);
  glUseProgram(0);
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
  // Below that row the screen is plain ground colour, which is what the
  // frame was cleared to; only the band above pays for the gradient.
  const float lowest = lowestGradientRow(forward, right, up);
  if (lowest >= 1.0f) return;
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
  glUniform1f(uLowest_, lowest);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  ++ctx.stats->drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
