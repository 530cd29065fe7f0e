#include "game/track/finishSector.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/track/push_apart.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

void finishSector::start() {
  setShown(wholeObject, true);
  setShown(brokenObject, false);
}

void finishSector::onTriggerEnter(eng::Collider& other) {
  if (!isActive || !other.object().compareTag(tag::HairTarget)) return;
  isActive = false;
  setShown(wholeObject, false);
  // Unseen, the pieces are not worth their physics: once she is at the
  // tower nothing they hit decides the run.
  if (!gameContext(scene()).unseen) {
    setShown(brokenObject, true);
    explodeParts();
  }
  hapticPulse(scene(), eng::HapticKind::Heavy);
  playSound(scene(), Sound::SectorBreak);
  global::coinMultiplicator() = Multiplicator;
}

void finishSector::explodeParts() { pushApart(brokenParts, transform().position(), 200.0f, 10.0f, 3.0f); }
