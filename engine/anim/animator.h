// Animator: the integer parameters and the playback speed that drive a
// procedurally posed model (the runners): "state" picks the pose cycle
// (idle 0, walk 1, twistStart 2, run 3, roll 4, win 5, sitdown 6,
// standup 7), speed how fast it plays.
//
// The renderer reads state(), stateTime() and playbackTime() to pose the
// model; nothing here moves a bone. eng::AnimSystem advances the clocks in
// game time once per frame (phase 7) while the component is live; setting
// "state" to a new value restarts both clocks, setting the same value does
// not. Unknown parameters read 0. The component registers itself with the
// scene's AnimSystem in awake.
//
//     auto& a = body.addComponent<eng::Animator>();
//     a.setInteger("state", 1);   // walk
//     a.setSpeed(currentSpeed * 1.5f);
//     float phase = a.playbackTime();   // in the renderer
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Animator final : public Component {
 public:
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  int state() const { return state_; }

  float speed() const { return speed_; }
  // A speed that is not a finite number is refused with an error.
  void setSpeed(float speed);

  // Game seconds since "state" took its current value.
  float stateTime() const { return stateTime_; }
  // Playback seconds in this state: the sum of frame time x speed.
  float playbackTime() const { return playbackTime_; }

  void awake() override;
  // One frame; called by AnimSystem with the game frame time.
  void advance(float dt);

 private:
  struct Parameter {
    std::string name;
    int value = 0;
  };

  std::vector<Parameter> parameters_;
  int state_ = 0;  // "state", kept apart for the renderer's every-frame read
  float speed_ = 1.0f;
  float stateTime_ = 0.0f;
  float playbackTime_ = 0.0f;
};

}  // namespace eng
