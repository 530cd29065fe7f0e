/*
 * Works out whether a widget reacts to touches and tints its graphic to match, computing both
 * afresh on each call.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace eng {

bool Selectable::isInteractable() const {
  return interactable && isLive() && groupStateOf(object()).interactable;
}

Graphic* Selectable::target() const {
  Graphic* g = targetGraphic.get();
  return g ? g : getComponent<Graphic>();
}

void Selectable::refreshTint(bool groupsAllow) const {
  Graphic* g = target();
  if (!g) return;
  // The same test as isInteractable(), with the group state taken from the caller, whose walk has
  // already combined it.
  const bool enabled = interactable && isLive() && groupsAllow;
  g->setStateTint(!enabled ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

}  // namespace eng
