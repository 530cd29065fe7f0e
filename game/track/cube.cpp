/*
 * Swaps a whole block for its pieces and pushes them apart, on a trigger entry or a key press.
 * Both paths call breakCube and then explodeParts. The first break clears isActive, which blocks
 * later entries but not the key.
 */
#include "game/track/cube.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/track/push_apart.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

void cube::start() {
  setShown(wholeObject, true);
  setShown(brokenObject, false);
  ui = componentOn<::ui>(scene(), objectName::Canvas);
}

void cube::breakCube() {
  isActive = false;
  setShown(wholeObject, false);
  setShown(brokenObject, true);
}

void cube::explodeParts() { pushApart(brokenParts, transform().position(), 5.0f, 1.0f, 0.0f); }

void cube::update() {
  const eng::Input* input = scene().system<eng::Input>();
  if (input && input->keyDown(eng::Key::U)) {
    breakCube();
    explodeParts();
  }
}

void cube::onTriggerEnter(eng::Collider& other) {
  if (!isActive) return;
  const eng::Object& o = other.object();
  if (o.compareTag(tag::Player)) {
    hapticPulse(scene(), eng::HapticKind::Heavy);
    playSound(scene(), Sound::CubeBurst);
    if (::ui* hud = ui.get()) hud->shakeCamera();
    breakCube();
    explodeParts();
  }
  // The flag is read again because the branch above clears it through breakCube, so one entry
  // cannot break the cube twice.
  if (isActive && o.compareTag(tag::Bot)) {
    breakCube();
    explodeParts();
  }
}
