/*
 * Passes each contact on at once; when the linked runner is gone, contacts are dropped.
 */
#include "game/core/runnerTrigger.h"

#include "game/core/runner.h"

void runnerTrigger::onTriggerEnter(eng::Collider& other) {
  if (runner* r = parentObject.get()) r->triggerEnter(other);
}

void runnerTrigger::onTriggerExit(eng::Collider& other) {
  if (runner* r = parentObject.get()) r->triggerExit(other);
}
