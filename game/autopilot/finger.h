// Finger: the autopilot's one finger on the screen. Everything it does is a
// touch event handed to eng::Input, the way a platform hands over a real
// finger (its own finger id, kAutopilotFinger; pixels from the bottom-left).
//
// steer() drags sideways so the runner's observed position closes on a
// target: it does not assume how far a drag moves her, it learns it from how
// far she moved after each drag (one estimate while she runs or flies, one
// while she rides a chair, where a drag steers far less), and closes part of
// the gap every frame: as much of it per second, and at most as fast a
// swipe, whatever the frame rate. A finger that would leave the screen is lifted and put
// back in the middle, unless that would drop what it holds (a chair ride).
//
//     finger.beginFrame(input);                 // ends last frame's tap
//     finger.steer(input, screen, z, targetZ, Steering::Running, dt);
//     finger.hold(input, screen);               // at the tower
//     finger.tap(input, buttonCentre);
#pragma once

#include "engine/core/math.h"

namespace eng {
class Input;
struct Screen;
}  // namespace eng

namespace pilot {

// Above the ids platforms give (phones number fingers from 0).
inline constexpr int kAutopilotFinger = 10;

enum class Steering { Running, Chair };

class Finger {
 public:
  void beginFrame(eng::Input& input);
  // `dt`: the seconds since the last frame.
  void steer(eng::Input& input, const eng::Screen& screen, float observedZ, float targetZ, Steering mode, float dt);
  // Puts the finger down (at `home`) when it is up; a finger already down stays.
  void hold(eng::Input& input, const eng::Screen& screen);
  void lift(eng::Input& input);
  // Down now, up at the next beginFrame.
  void tap(eng::Input& input, eng::vec2 at);
  bool isDown() const { return down_; }

 private:
  void touch(eng::Input& input, eng::vec2 at);

  bool down_ = false;
  bool tapping_ = false;
  eng::vec2 at_{0.0f};
  float lastDrag_ = 0.0f;   // pixels, the drag of the previous steer()
  float lastZ_ = 0.0f;
  Steering lastMode_ = Steering::Running;
  float unitsPerPixel_[2] = {0.0f, 0.0f};  // learnt response: -dz per pixel dragged right
};

}  // namespace pilot
