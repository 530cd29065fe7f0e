// CanvasOrientation: lays its canvas out for the way the screen is held.
// The layout is made for a 1080 x 1920 portrait area; on a landscape screen
// the canvas takes a 1920 x 1080 area instead, so a landscape phone shows
// buttons and text as large as a portrait one, not squeezed to fit 1920
// units into its short side. Panels taller than the landscape area shrink to
// fit it (FitToCanvas). Put it on a canvas's root, beside eng::Canvas.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}

class CanvasOrientation : public eng::Component {
 public:
  void awake() override { apply(); }
  void update() override { apply(); }

 private:
  void apply();
};

// FitToCanvas: scales its element down (never up) so that `height` canvas
// units, with `margin` above and below, fit the canvas's height. Full-screen
// children named in `keepFull` (a dim, a touch catcher, a group of corner
// buttons) are scaled back up, so they still cover the whole screen at full size.
class FitToCanvas : public eng::Component {
 public:
  float height = 0.0f;
  float margin = 40.0f;
  std::vector<eng::Ref<eng::Object>> keepFull;

  void start() override { apply(); }
  void lateUpdate() override { apply(); }

 private:
  void apply();
};
