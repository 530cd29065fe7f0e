// Canvas: the root of a UI hierarchy, drawn over the 3D picture.
//
// Content is authored at a portrait reference resolution (1080 x 1920 canvas
// units) and scaled to the real screen (scene().screen()) by one factor, the
// way a canvas scaler does: matchWidthOrHeight 0 fits the width, 1 fits the
// height, values between blend the two logarithmically; `expand` instead
// takes the smaller of the two, so the whole reference area fits on any
// screen (tall phones and wide windows alike). The canvas covers the
// whole screen, so its size in canvas units is the screen size divided by the
// factor. Canvases draw in ascending sortOrder (equal orders in the order
// they were enabled); a higher one is on top for touches too.
//
// A live canvas registers itself with the scene's eng::UiSystem, so that
// system must be set in the scene before canvases are created (the Engine
// does it). A Canvas below another Canvas is an ordinary element of it.
//
//     eng::Object& hud = scene.create("Canvas");
//     hud.addComponent<eng::Canvas>().expand = true;
//     hud.addComponent<eng::RectTransform>();   // optional: its rect() is the canvas size
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Canvas : public Component {
 public:
  vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  bool expand = false;  // fit the whole reference area; overrides the match
  int sortOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor(const Screen& screen) const;
  // The screen's size in canvas units.
  vec2 size(const Screen& screen) const;
  // The canvas as a laid-out element: the whole screen, pivot from the
  // object's RectTransform (centre without one).
  UiNode rootNode(const Screen& screen) const;
  // False for a canvas nested inside another canvas.
  bool isRoot() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
