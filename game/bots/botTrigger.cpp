/*
 * Each handler passes its contact on only while parentObject is set; otherwise the event is
 * dropped.
 */
#include "game/bots/botTrigger.h"

#include "game/bots/bot.h"

void botTrigger::onTriggerEnter(eng::Collider& other) {
  if (::bot* b = parentObject.get()) b->triggerEnter(other);
}

void botTrigger::onTriggerExit(eng::Collider& other) {
  if (::bot* b = parentObject.get()) b->triggerExit(other);
}
