// RunnerPoser: poses a character model (character_model.h) from its
// animator, since the game has no baked animations.
//
// Reads eng::Animator's "state" (0 idle, 1 walk, 2 twistStart, 3 run,
// 4 roll, 5 win, 6 sitdown, 7 standup) and its playback clock after every
// frame and turns the joints named in character_model.h: walk and run
// cycles whose stride rate follows the playback speed, a spin pose with the
// arms out, a tucked somersault, arms up and hopping for a win, a seated
// pose, and standing up into the run again. Limbs ease into each new pose,
// so switching states never snaps. Missing joints are skipped. In a game
// nobody sees (GameContext::unseen) the model keeps the pose it was built in.
//
// Put it on the model's root object. The animator is the nearest one up the
// hierarchy, else the first one below; without one the model idles.
//
//     auto& poser = models::addModel(yPivot, models::runnerModel()).addComponent<models::RunnerPoser>();
//     models::setFace(runnerRoot, "good");   // happy face; "bad" sad, "" neutral
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Animator;
class Object;
class Transform;
}  // namespace eng

namespace models {

// Animator "state" values.
enum class RunnerState { Idle = 0, Walk = 1, TwistStart = 2, Run = 3, Roll = 4, Win = 5, SitDown = 6, StandUp = 7 };

class RunnerPoser : public eng::Component {
 public:
  float blendRate = 12.0f;  // how fast limbs ease into a new pose, per second

  void start() override;
  void lateUpdate() override;

  // Puts the model in `state`'s pose at once, as after `playbackSeconds` of
  // the cycle (for still pictures and tests).
  void snapTo(RunnerState state, float playbackSeconds);

 private:
  struct Angles {  // Euler degrees per joint, plus the pelvis height offset
    eng::vec3 hips{0}, body{0}, head{0}, armLeft{0}, armRight{0}, legLeft{0}, legRight{0}, shinLeft{0}, shinRight{0};
    float lift = 0.0f;
  };
  static Angles target(RunnerState state, float playback, float stateTime);
  void findJoints();
  void apply(const Angles& a, float spin);

  eng::Animator* animator_ = nullptr;
  eng::Transform* hips_ = nullptr;
  eng::Transform* body_ = nullptr;
  eng::Transform* head_ = nullptr;
  eng::Transform* armLeft_ = nullptr;
  eng::Transform* armRight_ = nullptr;
  eng::Transform* legLeft_ = nullptr;
  eng::Transform* legRight_ = nullptr;
  eng::Transform* shinLeft_ = nullptr;
  eng::Transform* shinRight_ = nullptr;
  eng::vec3 hipsRest_{0.0f};
  bool found_ = false;
  Angles current_;
  float ownClock_ = 0.0f;
};

// Shows the face for a reaction: "" neutral, "good" happy, "bad" sad, on
// the character under `root`. False (and nothing changed) for other names.
bool setFace(eng::Object& root, std::string_view type);

}  // namespace models
