#include "game/track/tower_shot.h"

#include <algorithm>
#include <cmath>

TowerShot frameColumn(const ColumnWindow& window, float fieldOfView, float aspect) {
  const float slope = std::tan(0.5f * fieldOfView * eng::kDeg2Rad);  // half height at distance 1
  const float low = 2.0f * window.band.low - 1.0f;                    // band edges in -1..1
  const float high = 2.0f * window.band.high - 1.0f;
  const float span = std::max(window.top - window.bottom, 0.01f);
  const float fitHeight = span / ((high - low) * slope);
  const float fitWidth = window.halfWidth / (slope * std::max(aspect, 0.01f));
  const float distance = std::max(fitHeight, fitWidth);
  // Level aim: a height h above the camera lands at h / (distance x slope)
  // on screen, so the middle of the window goes to the middle of the band.
  const float middle = 0.5f * (window.top + window.bottom);
  const float height = middle - 0.5f * (high + low) * distance * slope;

  const eng::vec3 facing = glm::normalize(eng::vec3(window.facing.x, 0.0f, window.facing.z));
  const eng::vec3 side = glm::cross(eng::vec3(0, 1, 0), facing);
  TowerShot shot;
  shot.position = eng::vec3(window.column.x, height, window.column.z) + facing * distance + side * window.sideShift;
  shot.aim = shot.position - facing * distance;
  shot.rotation = eng::lookRotation(-facing);
  return shot;
}
