// AnimSystem: advances named clips, animators and particle systems once per
// frame, after the delayed calls and tweens.
#pragma once

namespace eng {

class Scene;

class AnimSystem {
 public:
  void update(Scene& scene);
};

}  // namespace eng
