/*
 * Passes contact starts and ends to the linked runner, dropping them while no runner is linked.
 */
#include "game/player/playerTrigger.h"

#include "game/player/player.h"

void playerTrigger::onTriggerEnter(eng::Collider& other) {
  if (::player* p = parentObject.get()) p->triggerEnter(other);
}

void playerTrigger::onTriggerExit(eng::Collider& other) {
  if (::player* p = parentObject.get()) p->triggerExit(other);
}
