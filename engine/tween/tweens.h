// Tweens: scale tweens, punches, shakes, endless rotations and delayed calls
// in game or real time, advanced once per frame by the frame loop.
#pragma once

namespace eng {

struct Time;

class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  void update(const Time& time);
};

}  // namespace eng
