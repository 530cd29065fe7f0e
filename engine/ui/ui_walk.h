// The walk over every element of the live canvases in draw order, shared by
// drawing and touch hit testing so both agree on what is on top.
//
// Order: canvases by ascending sortOrder, then depth first through each
// hierarchy, a parent before its children and children in sibling order;
// later elements are drawn over earlier ones. Inactive objects and their
// subtrees are skipped. Each element comes with its layout and the combined
// state of the canvas groups above it. The visitor returns false to skip the
// element's children. It must not reparent or create objects. Layout is
// computed top-down once per element here, so a walk costs one pass over
// the UI however deep it is.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct UiElement {
  Object& object;
  UiNode node;
  UiGroupState groups;
};

namespace detail {
template <class Visit>
void walkChildren(const UiElement& parent, Visit& visit) {
  const std::vector<Transform*>& children = parent.object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    Object& child = children[i]->object();
    if (!child.activeSelf() || child.isReleased()) continue;
    UiElement e{child, layoutChild(parent.node, child), parent.groups};
    e.groups.apply(child);
    if (visit(static_cast<const UiElement&>(e))) walkChildren(e, visit);
  }
}
}  // namespace detail

// `canvases` must already be in draw order.
template <class Visit>
void walkUi(const std::vector<Canvas*>& canvases, const Screen& screen, Visit&& visit) {
  for (Canvas* canvas : canvases) {
    UiElement root{canvas->object(), canvas->rootNode(screen), {}};
    root.groups.apply(root.object);
    if (visit(static_cast<const UiElement&>(root))) detail::walkChildren(root, visit);
  }
}

}  // namespace eng
