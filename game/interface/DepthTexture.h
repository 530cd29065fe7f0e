// DepthTexture: makes the camera on its object keep a depth texture (for
// effects that read depth); render targets made for it then carry one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
}

class DepthTexture : public eng::Component {
 public:
  eng::Ref<eng::Camera> cam;

  void start() override;
};
