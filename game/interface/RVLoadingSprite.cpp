/*
 * A check runs in two steps: PrepareCheckRV puts the icon at rest and schedules DoCheckRV, which
 * either calls OnRVReady at once or starts the spin and subscribes to the ad service.
 * _currentTween holds first the delayed call and then the spin, so killing that one id stops
 * whichever is running. The callbacks hold weak refs and do nothing once the component is gone.
 */
#include "game/interface/RVLoadingSprite.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

void RVLoadingSprite::awake() {
  if (!RVButton.get()) RVButton = getComponent<eng::Button>();
  if (!DefaultImage.get()) DefaultImage = getComponent<eng::Image>();
  if (eng::Button* b = RVButton.get()) {
    const eng::Ref<RVLoadingSprite> self(this);
    b->onClick.addListener([self] {
      if (RVLoadingSprite* s = self.get()) s->PrepareCheckRV();
    });
  }
}

void RVLoadingSprite::onEnable() { PrepareCheckRV(); }

void RVLoadingSprite::PrepareCheckRV() {
  auto* tweens = scene().system<eng::Tweens>();
  if (tweens && tweens->isActive(_currentTween)) tweens->kill(_currentTween);
  if (eng::Image* icon = DefaultImage.get()) {
    // The icon's own shape and colour are saved on the first check only; a later check may find
    // the loading sprite there and would save that instead.
    if (!_defaultSprite) {
      _defaultSprite = icon->shape;
      _defaultColor = icon->color();
    }
    // The spin may have been cut off at some angle, so the icon is turned upright.
    icon->transform().setLocalRotation(eng::quat(1, 0, 0, 0));
  }
  if (eng::Button* b = RVButton.get(); HandleInteractivity && b) b->interactable = false;
  if (!tweens) return;
  const eng::Ref<RVLoadingSprite> self(this);
  // Real time keeps the check running while the time scale is 0.
  _currentTween = tweens->delayedCall(object(), 0.1f, [self] {
    if (RVLoadingSprite* s = self.get()) s->DoCheckRV();
  }, eng::Clock::Real);
}

void RVLoadingSprite::DoCheckRV() {
  eng::Ads* ads = scene().system<eng::Ads>();
  if (ads && ads->rewardedAvailable()) {
    OnRVReady(true);
    return;
  }
  if (eng::Image* icon = DefaultImage.get()) {
    icon->shape = LoadingSprite;
    icon->setColor(eng::vec4(1.0f));
    if (auto* tweens = scene().system<eng::Tweens>()) {
      _currentTween = tweens->rotateForever(icon->object(), {0, 0, 360}, 0.5f, eng::Clock::Real);
    }
  }
  _suscribed = true;
  // A check repeated during a wait keeps the subscription it already has.
  if (!ads || token_ != 0) return;
  const eng::Ref<RVLoadingSprite> self(this);
  token_ = ads->subscribeLoaded([self](bool success) {
    if (RVLoadingSprite* s = self.get()) {
      // Clearing the token first lets a later check subscribe again.
      s->unsubscribe();
      s->OnRVReady(success);
    }
  });
}

void RVLoadingSprite::OnRVReady(bool success) {
  _suscribed = false;
  if (!success) return;
  if (eng::Button* b = RVButton.get(); HandleInteractivity && b) b->interactable = true;
  if (eng::Image* icon = DefaultImage.get()) {
    if (_defaultSprite) icon->shape = *_defaultSprite;
    icon->setColor(_defaultColor);
    icon->transform().setLocalRotation(eng::quat(1, 0, 0, 0));
  }
  auto* tweens = scene().system<eng::Tweens>();
  if (tweens && tweens->isActive(_currentTween)) tweens->kill(_currentTween);
}

void RVLoadingSprite::unsubscribe() {
  _suscribed = false;
  if (token_ == 0) return;
  if (eng::Ads* ads = scene().system<eng::Ads>()) ads->unsubscribeLoaded(token_);
  token_ = 0;
}

void RVLoadingSprite::onDisable() {
  auto* tweens = scene().system<eng::Tweens>();
  if (tweens && tweens->isActive(_currentTween)) tweens->kill(_currentTween);
  unsubscribe();
}
