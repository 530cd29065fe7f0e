/*
 * Computes where an element lies by walking up to the root canvas, or to the top of the hierarchy,
 * and laying each level out inside its parent on the way back down. Each step yields a UiNode: a
 * rectangle around the pivot, and the space that carries it to screen pixels. The RectTransform
 * queries all go through layoutOf, while its setters only change anchors, offsets and sizes for
 * the next query to pick up.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

vec2 rotateCcw(vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Zero stands in for the inverse of zero, which keeps infinities and NaNs out of toLocal.
float safeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

// The whole screen, in pixels, for hierarchies without a canvas.
UiNode screenNode(const Screen& screen) {
  return {{}, {0, 0, static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))}};
}

}  // namespace

vec2 UiSpace::toScreen(vec2 local) const { return origin + rotateCcw(local * scale, rotation); }

vec2 UiSpace::toLocal(vec2 screen) const {
  // Undoes toScreen in reverse order: the move, then the turn, then the scale.
  const vec2 unturned = rotateCcw(screen - origin, -rotation);
  return {unturned.x * safeInverse(scale.x), unturned.y * safeInverse(scale.y)};
}

UiRect UiNode::screenBounds() const {
  // All four corners are needed, since after a turn or a mirroring scale any of them can be the
  // outermost.
  const vec2 corners[4] = {space.toScreen({rect.x, rect.y}), space.toScreen({rect.right(), rect.y}),
                           space.toScreen({rect.x, rect.top()}), space.toScreen({rect.right(), rect.top()})};
  vec2 lo = corners[0], hi = corners[0];
  for (const vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect UiNode::screenRectUnrotated() const {
  const vec2 s = glm::abs(space.scale);
  // The smaller product is the left edge even when a negative scale mirrors the element: -50..50
  // at scale -2 starts at -100 and is 200 wide.
  return {space.origin.x + std::min(rect.x * space.scale.x, rect.right() * space.scale.x),
          space.origin.y + std::min(rect.y * space.scale.y, rect.top() * space.scale.y), rect.width * s.x,
          rect.height * s.y};
}

bool UiNode::containsScreenPoint(vec2 screen) const {
  // Without this test toLocal would map every point to the pivot, and a collapsed element could
  // take touches anywhere on screen.
  if (space.scale.x == 0.0f || space.scale.y == 0.0f) return false;  // collapsed by a scale clip
  return rect.contains(space.toLocal(screen));
}

UiNode layoutChild(const UiNode& parent, const Object& child) {
  const RectTransform* rt = child.getComponent<RectTransform>();
  if (!rt) return parent;
  const UiRect& p = parent.rect;
  const vec2 parentMin{p.x, p.y}, parentSize{p.width, p.height};
  // With anchors 0 and 1 in a parent 400 wide, a sizeDelta of -40 gives 360; with equal anchors
  // the size is sizeDelta alone.
  const vec2 size = (rt->anchorMax - rt->anchorMin) * parentSize + rt->sizeDelta;
  // The pivot also picks the point between the anchors that the position is measured from.
  const vec2 anchorPoint = parentMin + parentSize * glm::mix(rt->anchorMin, rt->anchorMax, rt->pivot);
  const Transform& t = child.transform();
  const vec3 localPosition = t.localPosition();
  const vec2 pivotInParent = anchorPoint + rt->anchoredPosition + vec2(localPosition.x, localPosition.y);

  UiNode node;
  node.space.origin = parent.space.toScreen(pivotInParent);
  node.space.scale = parent.space.scale * vec2(t.localScale());
  float turn = t.localEulerAngles().z;
  // Brings the angle to the short way round, so 350 degrees counts as -10.
  if (turn > 180.0f) turn -= 360.0f;
  node.space.rotation = parent.space.rotation + turn;
  node.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  return node;
}

UiNode layoutOf(const Object& object) {
  const Canvas* canvas = object.getComponent<Canvas>();
  // Only a root canvas ends the walk; any other canvas is laid out like an ordinary child.
  if (canvas && canvas->isRoot()) return canvas->rootNode(object.scene().screen());
  const Object* parent = object.parentObject();
  const UiNode parentNode = parent ? layoutOf(*parent) : screenNode(object.scene().screen());
  return layoutChild(parentNode, object);
}

void RectTransform::stretchToParent() {
  anchorMin = vec2(0.0f);
  anchorMax = vec2(1.0f);
  anchoredPosition = vec2(0.0f);
  sizeDelta = vec2(0.0f);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  const int axis = vertical ? 1 : 0;
  const bool far = edge == Edge::Top || edge == Edge::Right;
  const float anchor = far ? 1.0f : 0.0f;
  anchorMin[axis] = anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  // Positions are those of the pivot, so its share of the size is added. At the right edge, inset
  // 10, size 100 and pivot 0.5 give -10 - 50 = -60, which puts the right side 10 inside the
  // parent.
  anchoredPosition[axis] = far ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = axis == Axis::Vertical ? 1 : 0;
  const Object* parent = object().parentObject();
  const UiRect p = parent ? layoutOf(*parent).rect : screenNode(scene().screen()).rect;
  const float parentSize = a == 1 ? p.height : p.width;
  // Takes off what the anchors already span: 300 wanted in a parent of 400 with anchors 0 and 1
  // stores -100. A later change of the parent's size changes the result again.
  sizeDelta[a] = size - parentSize * (anchorMax[a] - anchorMin[a]);
}

UiRect RectTransform::rect() const { return layoutOf(object()).rect; }
UiNode RectTransform::node() const { return layoutOf(object()); }
UiRect RectTransform::screenRect() const { return node().screenBounds(); }
bool RectTransform::containsScreenPoint(vec2 screen) const { return node().containsScreenPoint(screen); }

}  // namespace eng
