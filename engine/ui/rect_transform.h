// RectTransform: where a UI element sits, as anchors, pivot, position and
// size relative to its parent's rectangle.
//
// Needs the object's Transform (its local scale and z rotation scale and turn
// the element about its pivot, so clips can animate them; its local x/y
// position adds to anchoredPosition) and the parent's RectTransform, or the
// Canvas the hierarchy hangs from (engine/ui/canvas.h). Units are canvas
// units (the canvas reference resolution); the computed screen rectangle is
// in screen pixels with the origin at the bottom-left, like touches. Nothing
// is cached: every query walks up to the canvas, so edits show at once.
// An object under a canvas without a RectTransform takes its parent's
// rectangle unchanged. A hierarchy with no canvas above lays out in screen
// pixels.
//
//     auto& rt = button.addComponent<eng::RectTransform>();
//     rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};   // bottom centre of the parent
//     rt.pivot = {0.5f, 0.0f};
//     rt.anchoredPosition = {0, 120};
//     rt.sizeDelta = {600, 180};
//     if (rt.containsScreenPoint(touch.position)) ...
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace eng {

class Object;

// Maps an element's local canvas units to screen pixels: scale, then a turn
// counter-clockwise by `rotation` degrees, then a move to `origin` (the
// element's pivot on screen).
struct UiSpace {
  vec2 origin{0.0f};
  vec2 scale{1.0f};
  float rotation = 0.0f;

  vec2 toScreen(vec2 local) const;
  vec2 toLocal(vec2 screen) const;  // a zero scale maps everything to the pivot
};

// One laid-out element: its space and its rectangle in that space (the
// pivot is the local origin, so rect.x = -pivot.x * width).
struct UiNode {
  UiSpace space;
  UiRect rect;

  // Axis-aligned bounds of the rectangle on screen.
  UiRect screenBounds() const;
  // The rectangle moved and scaled onto the screen, ignoring rotation.
  UiRect screenRectUnrotated() const;
  bool containsScreenPoint(vec2 screen) const;
};

class RectTransform : public Component {
 public:
  enum class Edge { Left, Right, Bottom, Top };
  enum class Axis { Horizontal, Vertical };

  vec2 anchorMin{0.5f};
  vec2 anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 anchoredPosition{0.0f};
  vec2 sizeDelta{100.0f};

  // Anchors at the parent's corners with no margin: fills the parent.
  void stretchToParent();
  // Anchors to one edge of the parent, `inset` from it, `size` across it.
  void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Keeps the anchors and changes sizeDelta so the size along `axis` is `size`.
  void setSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own units, relative to the pivot.
  UiRect rect() const;
  vec2 size() const { const UiRect r = rect(); return {r.width, r.height}; }
  UiNode node() const;
  // Axis-aligned bounds on screen, in pixels.
  UiRect screenRect() const;
  bool containsScreenPoint(vec2 screen) const;
};

// Lays `child` out inside its parent's node (the child's RectTransform, or
// the parent's node unchanged when it has none).
UiNode layoutChild(const UiNode& parent, const Object& child);
// Lays an object out from the top of its hierarchy.
UiNode layoutOf(const Object& object);

}  // namespace eng
