// DirectionalLight: the scene's sun. Its light travels along the object's
// +z; colour and intensity scale the direct part (ambient, fog and sky are
// the frame's Environment). The first live light wins; without one the
// Environment's own direction is used.
//
//     auto& sun = scene.create("Directional Light").addComponent<eng::DirectionalLight>();
//     sun.transform().setEulerAngles({50, -30, 0});
#pragma once

#include "engine/core/component.h"
#include "engine/core/live_list.h"
#include "engine/core/math.h"

namespace eng {

class DirectionalLight : public Component {
 public:
  vec3 color{1.0f, 0.97f, 0.9f};
  float intensity = 0.6f;

  void onEnable() override;
  void onDisable() override;

 private:
  LiveSlot<DirectionalLight> live_;  // in the scene's list while live, for the render walk
};

}  // namespace eng
