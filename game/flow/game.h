// game: the game controller, on the object named "Main Camera".
//
// At start it finds the HUD, the level manager and the runner, shows the
// first values on the HUD, records the rest pose of the camera rig and asks
// the ad service for its banner. After every frame it moves the rig after
// the runner: while running the pivot follows her and the sub-pivot tilts
// and shifts with her hair length; during the finish run and the win it
// follows more slowly without the hair terms; in every other status, and
// once the finish tower has taken the camera (cameraHeld), the rig is left
// alone. restart()
// reloads the level and resets the runner, the rivals, the HUD values and
// the rig. It also keeps the rival registry (addBot).
//
// The rig is three objects wired by the camera builder: `cameraPivot` (its
// world position follows the runner), `cameraSubPivot` (eased local pose)
// and `camera` (this object; only its rest pose is kept).
//
//     if (auto* g = scene.find("Main Camera")->getComponent<game>()) g->restart();
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng

class ui;
class player;
class levelManager;

class game : public eng::Component {
 public:
  eng::Ref<::ui> ui;
  eng::Ref<eng::Object> cameraPivot;
  eng::Ref<eng::Object> cameraSubPivot;
  eng::Ref<eng::Object> camera;
  eng::Ref<eng::Object> player;
  eng::Ref<eng::Camera> cam;
  eng::Ref<::player> playerScript;
  eng::vec3 startCameraPos{0.0f};
  eng::quat startCameraAngle{1, 0, 0, 0};
  eng::vec3 startCameraPivotPos{0.0f};
  eng::quat startCameraPivotAngle{1, 0, 0, 0};
  eng::vec3 startCameraSubPivotPos{0.0f};
  eng::quat startCameraSubPivotAngle{1, 0, 0, 0};
  eng::Ref<levelManager> lvl;
  float camSpeedScale = 4.0f;
  // Set by the finish tower when it takes the camera over; cleared by restart.
  bool cameraHeld = false;

  void restart();
  // Registers a rival in the next slot (1..19) and returns the new count;
  // a full registry registers nothing and returns the count unchanged.
  int addBot(eng::Object& botLink);

  void start() override;
  void lateUpdate() override;
};
