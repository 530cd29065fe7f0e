/*
 * Runs a coin through waiting, rising and stopped. isActive chooses what update does: spin in
 * place, or climb to a height measured from the yPos that start recorded. A trigger clears it
 * through releaseFx, while collected_ separately guards the payment.
 */
#include "game/track/coin.h"

#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

void coin::start() {
  yPos = transform().localPosition().y;
  transform().setLocalRotation(eng::euler(0.0f, static_cast<float>(random().range(0, 360)), 0.0f));
  ui = ui::Instance();
  vertShift = superCoin ? 8.0f : 3.0f;
  if (eng::Object* v = visual.get()) initialVisualScale = v->transform().localScale().x;
  // The sparkle moves up a level when she takes the coin (releaseFx); room
  // for it there now keeps that frame from allocating.
  if (eng::Object* fx = coinFx.get(); fx && !fxReleased_) {
    if (eng::Transform* parent = fx->transform().parent(); parent && parent->parent()) {
      parent->parent()->reserveChildren(1);
    }
  }
  sleepWhenFar();
}

// Makes up the missed spin in one turn: 2 s asleep adds 300 degrees.
void coin::onWake(float secondsAsleep) {
  if (isActive) transform().rotate({0.0f, kWaitingSpin * secondsAsleep, 0.0f});
}

void coin::update() {
  const float dt = time().deltaTime;
  if (isActive) {
    transform().rotate({0.0f, kWaitingSpin * dt, 0.0f});
    return;
  }
  const eng::vec3 p = transform().localPosition();
  const float top = yPos + vertShift;
  // Covers a share of the remaining height each frame, about 0.13 at 60 frames a second, so it
  // slows near the top and may never quite reach it. That is why the next line stops within 0.2.
  transform().setLocalPosition(eng::lerpClamped(p, {p.x, top, p.z}, dt * 8.0f));
  if (transform().localPosition().y > top - 0.2f) setEnabled(false);
  transform().rotate({0.0f, 800.0f * dt, 0.0f});
}

// One level up, so the effect keeps playing once the coin is switched off.
void coin::releaseFx() {
  isActive = false;
  eng::Object* fx = coinFx.get();
  if (!fx) return;
  // A bot and then the player can both get here. The effect moves up once, or it would climb
  // another level, but plays each time.
  if (!fxReleased_) {
    eng::Transform* parent = fx->transform().parent();
    fx->transform().setParent(parent ? parent->parent() : nullptr, true);
    fxReleased_ = true;
  }
  if (auto* ps = fx->getComponent<eng::ParticleSystem>()) ps->play();
}

void coin::onTriggerEnter(eng::Collider& other) {
  const eng::Object& o = other.object();
  if (o.compareTag(tag::Player) && !collected_) {
    collected_ = true;
    releaseFx();
    hapticPulse(scene(), eng::HapticKind::Medium);
    playSound(scene(), superCoin ? Sound::SuperCoin : Sound::Coin);
    const int value = superCoin ? 100 : 10;
    global::addCoins(value);
    global::levelCollectedCoins() += value;
    if (::ui* hud = ui.get()) hud->setCoins(global::coins());
    auto* tweens = scene().system<eng::Tweens>();
    if (eng::Object* v = visual.get(); v && tweens) tweens->scaleTo(*v, 0.5f * initialVisualScale, 0.3f);
    if (tweens) {
      // A weak handle, checked when the call fires, because the coin may be gone within the 3 s.
      const eng::Ref<eng::Object> self = object().ref();
      tweens->delayedCall(3.0f, [self] {
        if (eng::Object* c = self.get()) c->setActive(false);
      }, eng::Clock::Real);
    }
  }
  // Leaves collected_ unset, so a later Player entry still passes the test above.
  if (o.compareTag(tag::Bot)) releaseFx();
}
