// rotateMe: turns a decoration about one of its own axes while the game is
// in "play" (and stands still in every other status).
//
// `speed` is in tens of degrees a second: speed 9 turns 90 degrees a second;
// a negative speed turns the other way. Far from every runner it sleeps and,
// waking in play, turns through the time it slept. In a game nobody sees it
// stands still.
//
//     auto& r = windmill.addComponent<rotateMe>();
//     r.axis = rotateMe::axisType::Z; r.speed = 18.0f;
#pragma once

#include "engine/core/component.h"

class rotateMe : public eng::Component {
 public:
  enum class axisType { X = 0, Y = 1, Z = 2 };

  axisType axis = axisType::X;
  float speed = 0.0f;

  void start() override;
  void update() override;
  void onWake(float secondsAsleep) override;

 private:
  void turnFor(float seconds);
};
