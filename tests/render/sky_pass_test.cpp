// The sky is drawn only over the band where its gradient is not plain ground
// colour, over a frame cleared to the ground colour; wherever the camera
// looks, every pixel must still be the colour of the full gradient.
#include <algorithm>
#include <cmath>

#include "engine/render/sky_pass.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

class SkyTest : public RenderTest {};

// The gradient as the sky shader defines it, for a view ray.
vec3 skyColour(const Environment& env, vec3 ray) {
  const float y = ray.y;
  if (y >= 0.0f) return glm::mix(env.skyHorizon, env.skyTop, std::pow(y, 0.6f));
  return glm::mix(env.skyHorizon, env.skyBottom, std::min(-y * 6.0f, 1.0f));
}

TEST_F(SkyTest, EveryPixelIsTheGradientsColourWhereverTheCameraLooks) {
  struct Look {
    const char* name;
    float pitchDown, roll, fieldOfView;
  };
  const Look looks[] = {
      {"level", 0, 0, 60},          {"down a little", 20, 0, 60}, {"down at the track", 35, 0, 60},
      {"steeply down", 60, 0, 60},  {"straight down", 89, 0, 60}, {"up at the sky", -30, 0, 60},
      {"rolled on a ride", 30, 25, 60}, {"wide", 35, 0, 100},   {"narrow", 10, 0, 25},
  };
  constexpr int kWidth = 48, kHeight = 96;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    Frame frame;
    frame.environment.fog = false;
    frame.camera.fieldOfView = look.fieldOfView;
    frame.camera.rotation = glm::angleAxis(look.pitchDown * kDeg2Rad, vec3(1, 0, 0)) *
                            glm::angleAxis(look.roll * kDeg2Rad, vec3(0, 0, 1));
    const PixelImage image = renderImage(frame, kWidth, kHeight);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const vec2 viewport((x + 0.5f) / kWidth, 1.0f - (y + 0.5f) / kHeight);
        const vec3 want = skyColour(frame.environment, frame.camera.viewportPointToRayDirection(viewport, aspect));
        const glm::u8vec4 got = image.at(x, y);
        const vec3 d = glm::abs(vec3(got.r, got.g, got.b) / 255.0f - want);
        const float off = std::max({d.r, d.g, d.b});
        if (off > 3.0f / 255.0f) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The band's edge: rays below it see only ground colour, and it is no lower
// than it needs to be (else the gradient would be paid for where it is flat).
TEST(SkyBand, EndsJustBelowTheLastRowThatSeesTheGradient) {
  const float t = std::tan(30.0f * kDeg2Rad);
  for (const float pitchDown : {0.0f, 15.0f, 30.0f, 45.0f}) {
    SCOPED_TRACE(pitchDown);
    const quat turn = glm::angleAxis(pitchDown * kDeg2Rad, vec3(1, 0, 0));
    const vec3 forward = turn * vec3(0, 0, 1), right = turn * vec3(0.5f * t, 0, 0), up = turn * vec3(0, t, 0);
    const float lowest = SkyPass::lowestGradientRow(forward, right, up);
    // The lowest row where some column's ray has a sine over -1/6.
    float exact = 1.0f;
    for (float x = -1.0f; x <= 1.0f; x += 0.05f) {
      for (float y = -1.0f; y < exact; y += 1e-4f) {
        if (glm::normalize(forward + right * x + up * y).y > -1.0f / 6.0f) {
          exact = y;
          break;
        }
      }
    }
    if (exact <= -1.0f) {
      EXPECT_EQ(lowest, -1.0f);
      continue;
    }
    EXPECT_LE(lowest, exact);
    EXPECT_GT(lowest, exact - 0.05f);
  }
}

}  // namespace
}  // namespace eng::test
