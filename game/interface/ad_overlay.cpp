/*
 * Draws the countdown panel over an open ad and tells the ad service when that ad ends. Each frame
 * lateUpdate() reads the service's state, a rewarded video taking precedence over an interstitial,
 * and either shows the time left, ends the ad or hides the panel. The close button ends the same
 * ads early through close().
 */
#include "game/interface/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/core/names.h"

void adOverlay::start() {
  if (eng::Button* b = closeButton.get()) {
    const eng::Ref<adOverlay> self(this);
    b->onClick.addListener([self] {
      if (adOverlay* o = self.get()) o->close();
    });
  }
  hide();
}

void adOverlay::close() {
  eng::Ads* ads = scene().system<eng::Ads>();
  if (!ads) return;
  // Closing early reports false, so the video counts as not watched; only the countdown running
  // out reports true.
  if (ads->rewardedOpen()) ads->finishRewarded(false);
  if (ads->interstitialOpen()) ads->closeInterstitial();
  hide();
}

void adOverlay::lateUpdate() {
  eng::Ads* ads = scene().system<eng::Ads>();
  if (ads && ads->rewardedOpen()) {
    const double remaining = ads->config().rewardedSeconds - (ads->now() - ads->rewardedOpenedAt());
    if (remaining <= 0.0) {
      ads->finishRewarded(true);
      hide();
      return;
    }
    show("REWARDED VIDEO", "REWARD IN ", remaining);
    return;
  }
  // An interstitial belongs to the end screen it came with: a run started
  // under it (a scripted press of Retry, a level reload) plays without it.
  if (ads && ads->interstitialOpen() && global::gameStatus() == status::play) {
    ads->dropInterstitial();
    hide();
    return;
  }
  if (ads && ads->interstitialOpen()) {
    // The interstitial's time runs from the first frame this overlay sees it, whereas a rewarded
    // video's runs from the opening time the service keeps.
    if (!interstitialShown_) interstitialOpenedAt_ = ads->now();
    interstitialShown_ = true;
    const double remaining = interstitialSeconds - (ads->now() - interstitialOpenedAt_);
    if (remaining <= 0.0) {
      ads->closeInterstitial();
      hide();
      return;
    }
    show("ADVERT", "CLOSES IN ", remaining);
    return;
  }
  hide();
}

void adOverlay::show(const char* kind, const char* countdown, double remaining) {
  if (eng::Object* p = panel.get(); p && !p->activeSelf()) p->setActive(true);
  if (eng::Text* t = kindText.get()) t->setText(kind);
  // Rounding up keeps the count at 1 through the last second: 4.2 s left reads 5.
  const int seconds = static_cast<int>(std::ceil(remaining));
  if (eng::Text* t = countdownText.get()) t->setText(countdown + std::to_string(seconds));
}

void adOverlay::hide() {
  // Cleared even when the panel is already hidden, so the next interstitial takes a fresh opening
  // time.
  interstitialShown_ = false;
  if (eng::Object* p = panel.get(); p && p->activeSelf()) p->setActive(false);
}
