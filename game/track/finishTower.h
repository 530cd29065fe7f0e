// finishTower: the last scene of a level, on the level object named
// "FinishTower".
//
// Until the runner arrives, the tower's two hair pieces take her hair scale
// every frame. When the player's volume enters it, the running girl is
// hidden and the tower's girl and prince appear, the HUD shows the finish
// hint, and the depth of the descent is fixed: hairScaleTarget =
// min(0.35 x her hair scale, 1). From then on, for the time a finger is on
// the screen (finishTimer counts ten times that time):
//   after 0.7 s   the hair grows toward scale 11;
//   after 0.9 s   the hair parent comes down along a half cosine by up to
//                 22 x hairScaleTarget, its phase growing 1.4 a second;
//   at phase pi   the hair is down and player.finish() declares the win.
// Nothing advances while the finger is off the screen; brief taps add up.
// The hint hides while touching and returns 1 s after the finger lifts,
// until the win.
//
// From the arrival on, the tower holds the camera (the game controller's rig
// then leaves it alone) and frames the hair column from in front of the
// tower (tower_shot.h), easing from wherever the run left the camera and
// always aiming at the column, so the swing never loses the tower:
//   waiting, growing  the girl on her balcony over the top of the stack;
//   coming down       the hair's tip (camTarget) and the sectors below it;
//   won               the girl with her hair down the stack.
// finishHorizontalShift moves the end camera sideways by -10 x its sine.
//
// paint(material) is how the runner gives the tower's hair her colour.
//
//     auto& t = towerObject.addComponent<finishTower>();
//     t.girl = &girl; t.prince = &prince; t.hairParent = &hair;
//     t.hairLeft = &left; t.hairRight = &right; t.camTarget = &target;
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/track/tower_shot.h"

namespace eng {
class Camera;
class MeshRenderer;
class Object;
}  // namespace eng

class player;
class ui;

class finishTower : public eng::Component {
 public:
  eng::Ref<eng::Object> girl;
  eng::Ref<eng::Object> hairParent;
  eng::Ref<eng::Object> hairLeft;
  eng::Ref<eng::Object> hairRight;
  std::vector<eng::Ref<eng::MeshRenderer>> hairElements;
  eng::Ref<::ui> _ui;
  float hairScale = 1.0f;
  bool isActive = false;
  eng::Ref<eng::Object> camTarget;  // the hair's tip, which the camera follows down
  eng::Ref<eng::Object> camera;
  eng::Ref<eng::Camera> cam;
  float finishHorizontalShift = 0.0f;
  float startHairY = 0.0f;
  float hairY = 0.0f;
  float finishTimer = 0.0f;
  float tailYPos = 0.0f;
  eng::Ref<eng::Object> player;
  eng::Ref<::player> playerScript;
  eng::Ref<eng::Object> prince;
  float hairScaleTarget = 0.0f;
  float showFinishTutorTimer = 1.0f;
  float showFinishTutorCountdown = 0.0f;
  float girlHeight = 2.3f;  // the girl on the balcony, feet to the top of her head

  void paint(const eng::Material& mat);

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void scaleHair();
  void holdBlock(float dt);
  void takeCamera();
  ColumnWindow shotWindow() const;

  // The camera's eased pose while the tower holds it: where it stands and
  // the point it looks at.
  eng::vec3 shotPosition_{0.0f};
  eng::vec3 shotAim_{0.0f};
  // Held time still owed for taps, with taps standing in for a held finger.
  float tapHold_ = 0.0f;
  // How far (radians) the aim may stray from the shot's subject: what it
  // strayed at the takeover, closing quickly to well inside the picture.
  float swingSlack_ = 0.0f;
};
