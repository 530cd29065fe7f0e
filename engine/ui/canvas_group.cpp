/*
 * Combines the fading and locking of nested groups: groupStateOf() climbs from an object to its
 * root canvas and folds in each live CanvasGroup on the way.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace eng {

void CanvasGroup::setAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : clamp01(alpha); }

void UiGroupState::apply(const Object& object) {
  const CanvasGroup* group = object.getComponent<CanvasGroup>();
  if (!group || !group->isLive()) return;
  alpha *= group->alpha();
  interactable = interactable && group->interactable;
  blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
}

UiGroupState groupStateOf(const Object& object) {
  UiGroupState state;
  // Groups count from the canvas down, as the draw walk sees them.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    state.apply(t->object());
    // Tested after apply(), so a group on the root canvas itself still counts; a nested canvas
    // does not end the climb.
    if (const Canvas* c = t->object().getComponent<Canvas>(); c && c->isRoot()) break;
  }
  return state;
}

}  // namespace eng
