// CameraAttachment: moves its object under the scene's camera at start, at
// a fixed pose in front of the lens, so an effect built with the HUD (the
// win confetti) is seen wherever the camera goes.
//
// Looks the camera up by object name when it starts; without one the object
// stays where it was built. Only the transform moves: components and refs to
// the object are untouched.
//
//     auto& a = fx.addComponent<hud::CameraAttachment>();
//     a.localPosition = {0, 3, 4};
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/names.h"

namespace hud {

class CameraAttachment : public eng::Component {
 public:
  std::string cameraName = std::string(objectName::MainCamera);
  eng::vec3 localPosition{0.0f, 0.0f, 4.0f};
  eng::vec3 localEuler{0.0f};

  void start() override;
};

}  // namespace hud
