// The finish tower's camera shots: where the camera stands so that a
// stretch of the hair column fills the screen.
//
// A shot frames a vertical window, from `bottom` to `top` in world y, on
// the column at `column` (its y is ignored). The camera stands out along
// `facing` (horizontal, from the column toward the camera) and looks back
// level, so the tower's verticals stay upright on screen. Its distance is the
// nearest at which the window fits between the HUD at the top of the screen
// and the hints at the bottom (`band`, fractions of the screen height), and
// at which `halfWidth` on each side of the column still fits across a
// narrow portrait screen. `sideShift` moves camera and aim sideways together.
//
//     TowerShot shot = frameColumn({.column = c, .facing = f, .bottom = 12, .top = 25},
//                                  cam.fieldOfView, cam.aspect());
//     cameraTransform.setPose(shot.position, shot.rotation);
#pragma once

#include "engine/core/math.h"

struct ShotBand {
  float low = 0.12f;   // bottom of the window, from the bottom of the screen
  float high = 0.80f;  // top of the window, from the bottom of the screen
};

struct ColumnWindow {
  eng::vec3 column{0.0f};
  eng::vec3 facing{1.0f, 0.0f, 0.0f};
  float bottom = 0.0f;
  float top = 1.0f;
  float halfWidth = 3.0f;
  float sideShift = 0.0f;
  ShotBand band{};
};

struct TowerShot {
  eng::vec3 position{0.0f};
  eng::vec3 aim{0.0f};  // the point straight ahead, level with the camera
  eng::quat rotation{1, 0, 0, 0};
};

// `fieldOfView` is vertical, in degrees; `aspect` is width over height.
TowerShot frameColumn(const ColumnWindow& window, float fieldOfView, float aspect);
