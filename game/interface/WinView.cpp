/*
 * Fills the win panel when it is switched on and carries a rewarded video through to the next
 * level. A click leads to OnRVClicked(), the ad service calls back into OnRVWatched(), and success
 * ends in OnNextClicked() once the pop is over. After a success the two buttons stay unusable
 * until the panel is enabled again.
 */
#include "game/interface/WinView.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/ads.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/interface/ui.h"
#include "game/sound/soundBoard.h"
#include "game/track/float_text.h"

namespace {

void showObject(eng::Object* o, bool shown) {
  if (o) o->setActive(shown);
}

eng::Object* objectOf(const eng::Ref<eng::Button>& button) {
  eng::Button* b = button.get();
  return b ? &b->object() : nullptr;
}

}  // namespace

float WinView::multiplier() const { return std::max(1.0f, global::coinMultiplicator()); }

void WinView::setButtonsInteractable(bool interactable) {
  for (const auto* button : {&FSButton, &RVButton}) {
    if (eng::Button* b = button->get()) b->interactable = interactable;
  }
}

void WinView::onEnable() {
  if (eng::Text* t = CoinQuantity.get()) t->setText(std::to_string(global::levelCollectedCoins()));
  if (eng::Text* t = MultiplyQuantity.get()) t->setText("X" + floatText(multiplier()));
  setButtonsInteractable(true);
  const eng::Ads* ads = scene().system<eng::Ads>();
  // A scene without an ad service counts as having no video ready.
  const bool available = ads && ads->rewardedAvailable();
  showObject(objectOf(FSButton), available);
  showObject(objectOf(RVButton), available);
  showObject(NoRVButton.get(), !available);
}

void WinView::OnRVClicked() {
  eng::Ads* ads = scene().system<eng::Ads>();
  if (!ads || !ads->rewardedAvailable()) return;
  // Disabled before the video is requested, so a second click cannot request another, and a
  // failure reported at once still ends with the buttons enabled.
  setButtonsInteractable(false);
  // The callback holds a Ref rather than `this`, since the panel may be gone when the video ends.
  const eng::Ref<WinView> self(this);
  ads->showRewarded("EndGameMultiply", [self](bool success) {
    if (WinView* view = self.get()) view->OnRVWatched(success);
  });
}

void WinView::OnRVWatched(bool success) {
  if (!success) {
    setButtonsInteractable(true);
    return;
  }
  const float m = multiplier();
  const float levelCoins = static_cast<float>(global::levelCollectedCoins());
  if (eng::Text* t = CoinQuantity.get()) t->setText(std::to_string(static_cast<int>(m * levelCoins)));
  // With m = 2.5 and 7 coins the text reads 17 (17.5 truncated) and the wallet gains 10 (10.5
  // truncated); with m = 1 it gains nothing.
  global::addCoins(static_cast<std::int64_t>((m - 1.0f) * levelCoins));
  playSound(scene(), Sound::BonusCount);
  eng::Text* amount = CoinQuantity.get();
  auto* tweens = scene().system<eng::Tweens>();
  // Without a text to pop or a tween system no completion callback would come, so the game goes on
  // directly.
  if (!amount || !tweens) {
    OnNextClicked();
    return;
  }
  const eng::Ref<WinView> self(this);
  tweens->punchScale(amount->object(), {0.1f, 0.1f, 0.1f}, 1.0f, 10, 1.0f, [self] {
    if (WinView* view = self.get()) view->OnNextClicked();
  });
}

void WinView::OnNextClicked() {
  if (ui* hud = ui::Instance()) hud->next();
}
