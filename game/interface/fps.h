// fps: the frame-time overlay, "16.7 ms (60 fps)" in the top-left corner.
//
// Every frame the smoothed frame time eases toward the unscaled frame time
// by a tenth; the immediate-mode GUI draws it in dark blue, in a band 2% of
// the screen height tall. Placed only when the game runs with --fps.
#pragma once

#include <string>

#include "engine/core/component.h"

class fps : public eng::Component {
 public:
  float deltaTime = 0.0f;

  // The label for a smoothed frame time in seconds.
  static std::string label(float deltaTime);

  void update() override;
  void onGUI() override;
};
