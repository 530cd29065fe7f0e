// World-to-viewport against hand-computed cases.
#include <gtest/gtest.h>

#include "engine/render/camera_view.h"

namespace eng::test {
namespace {

void expectNear(vec3 actual, vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(CameraView, WorldToViewportByHand) {
  // fov 90: tan(45) = 1, so a point at depth d and height h lands at 0.5 + h / (2d).
  const CameraView ahead{.position = {0, 0, 0}, .fieldOfView = 90};
  expectNear(ahead.worldToViewportPoint({0, 0, 10}, 1.0f), {0.5f, 0.5f, 10});
  expectNear(ahead.worldToViewportPoint({1, 0, 2}, 1.0f), {0.75f, 0.5f, 2});
  expectNear(ahead.worldToViewportPoint({0, -1, 4}, 1.0f), {0.5f, 0.375f, 4});
  // A wide target: x is divided by the aspect.
  expectNear(ahead.worldToViewportPoint({2, 0, 2}, 2.0f), {0.75f, 0.5f, 2});

  // Yawed 90 degrees it looks along world +x, and its right is world -z.
  const CameraView track{.position = {-4, 1, 0}, .rotation = euler(0, 90, 0), .fieldOfView = 90};
  expectNear(track.worldToViewportPoint({0, 1, 0}, 1.0f), {0.5f, 0.5f, 4});
  expectNear(track.worldToViewportPoint({0, 1, -2}, 1.0f), {0.75f, 0.5f, 4});
  expectNear(track.worldToViewportPoint({0, 3, 0}, 1.0f), {0.5f, 0.75f, 4});

  // Pitched down 45 degrees (positive x tilts the view down): a point
  // straight below at the same distance as ahead lands in the middle.
  const CameraView down{.position = {0, 5, -5}, .rotation = euler(45, 0, 0), .fieldOfView = 60};
  const vec3 p = down.worldToViewportPoint({0, 0, 0}, 1.0f);
  expectNear(p, {0.5f, 0.5f, std::sqrt(50.0f)});
}

TEST(CameraView, BehindTheCameraHasNegativeDepth) {
  const CameraView cam{.fieldOfView = 60};
  EXPECT_LT(cam.worldToViewportPoint({0, 0, -3}, 1.0f).z, 0.0f);
}

TEST(CameraView, RayThroughAViewportPointHitsWhatProjectsThere) {
  const CameraView cam{.position = {1, 2, -3}, .rotation = euler(20, 35, 0), .fieldOfView = 55};
  const vec3 target(2.5f, 1.0f, 4.0f);
  const vec3 vp = cam.worldToViewportPoint(target, 0.6f);
  const vec3 dir = cam.viewportPointToRayDirection({vp.x, vp.y}, 0.6f);
  expectNear(dir, glm::normalize(target - cam.position));
}

TEST(CameraView, DegenerateParametersGiveFiniteMatrices) {
  const CameraView odd{.fieldOfView = 0, .nearClip = 0, .farClip = -1};
  const mat4 p = odd.projectionMatrix(0.0f);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
  }
}

}  // namespace
}  // namespace eng::test
