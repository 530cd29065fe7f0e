// Where the runner shows on the main camera's picture: the rectangle her
// body (feet to the top of her head, shoulder to shoulder; not the hair)
// covers, as fractions of the screen with (0, 0) at the bottom-left.
// Computed from the camera's pose and lens alone, so it needs no GL: the
// report's "runnerView" and the framing tests read it.
//
//     if (auto r = runnerView(scene)) inMiddle = r->x0 > 0.2f && r->x1 < 0.8f;
#pragma once

#include <optional>

namespace eng {
class Scene;
}  // namespace eng

struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Nothing without a main camera or a runner, or with part of her body
// behind the camera (no rectangle on the picture then).
std::optional<ScreenRect> runnerView(const eng::Scene& scene);
