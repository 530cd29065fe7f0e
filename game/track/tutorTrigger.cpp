/*
 * Shows a HUD hint the first time the player's collider enters, then checks each frame whether to
 * take it down. Entering records the strafe baseline and zeroes the timer before setHint raises
 * the hint. Both update and onDestroy end it through setHint, the one place that changes showing_.
 */
#include "game/track/tutorTrigger.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/track/track_services.h"

namespace {

// How far she must move sideways before the drag counts: more than the
// drift of a finger resting on the glass.
constexpr float kDragShown = 0.05f;

}  // namespace

void tutorTrigger::start() {
  ui_ = componentOn<::ui>(scene(), objectName::Canvas);
  runner_ = componentOn<::player>(scene(), objectName::PlayerPivot);
}

void tutorTrigger::onTriggerEnter(eng::Collider& other) {
  if (used_ || !other.object().compareTag(tag::Player)) return;
  used_ = true;
  if (const ::player* p = runner_.get()) strafeAtShow_ = p->strafe;
  shownFor_ = 0.0f;
  setHint(true);
}

void tutorTrigger::update() {
  if (!showing_) return;
  shownFor_ += time().deltaTime;
  bool done = global::gameStatus() != status::play;
  if (tutor == "drag") {
    const ::player* p = runner_.get();
    // From a baseline of 1.00, strafe 1.06 ends the hint and 1.04 does not. Without a runner no
    // steering could end it, so it goes at once.
    done = done || !p || std::abs(p->strafe - strafeAtShow_) > kDragShown;
  } else {
    done = done || shownFor_ >= seconds;
  }
  if (done) setHint(false);
}

void tutorTrigger::onDestroy() {
  if (showing_) setHint(false);
}

void tutorTrigger::setHint(bool shown) {
  // Set before the HUD check, so update stops polling even when the HUD is gone.
  showing_ = shown;
  ::ui* hud = ui_.get();
  if (!hud) return;
  if (tutor == "drag") {
    shown ? hud->showDragTutor() : hud->hideDragTutor();
  } else if (tutor == "fly") {
    shown ? hud->showFlyTutor() : hud->hideFlyTutor();
  } else {
    shown ? hud->showColorTutor() : hud->hideColorTutor();
  }
}
