/*
 * Bursts a ring once when the player enters it, then destroys it. The effect leaves the ring's
 * hierarchy first so that it survives, and a delayed call removes it later.
 */
#include "game/track/ring.h"

#include "engine/anim/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

namespace {

// Long enough for a one-shot burst to play out: one cycle plus the longest life.
float burstSeconds(const eng::ParticleSystem& ps) {
  // A duration of 1 and a longest life of 2 give 3.5 seconds, so a particle born last still
  // finishes.
  const eng::ParticleSettings& s = ps.settings();
  return s.duration + s.startLifetime.max + 0.5f;
}

}  // namespace

void ring::start() { ui = componentOn<::ui>(scene(), objectName::Canvas); }

void ring::onTriggerEnter(eng::Collider& other) {
  if (state != "static" || !other.object().compareTag(tag::Player)) return;
  state = "active";
  if (eng::ParticleSystem* ps = fx.get()) {
    ps->play();
    eng::Object& burst = ps->object();
    burst.transform().setParent(nullptr, true);
    if (auto* tweens = scene().system<eng::Tweens>(); tweens && !ps->settings().looping) {
      eng::Scene& s = scene();
      // The ring is already destroyed when this runs, so it captures the scene and a handle, not
      // this; the handle is checked in case the burst went first.
      tweens->delayedCall(burst, burstSeconds(*ps), [&s, b = burst.ref()] {
        if (eng::Object* o = b.get()) s.destroy(*o);
      });
    }
  }
  scene().destroy(object());
  hapticPulse(scene(), eng::HapticKind::Heavy);
  playSound(scene(), Sound::RingBurst);
}
