/*
 * Adds a fixed share to a stored percentage per call and, on reaching full, hands out one unowned
 * item or coins. The new values are set in the store but not flushed.
 */
#include "game/wardrobe/gift_bar.h"

#include "engine/core/random.h"
#include "engine/store/settings_store.h"
#include "game/wardrobe/closet.h"
#include "game/core/wallet.h"

namespace wardrobe {

namespace {
constexpr int kFull = 100;
}

GiftBar::GiftBar(eng::SettingsStore& store) : store_(store) {
  const int stored = store_.get("giftBar", 0);
  percent_ = stored >= 0 && stored < kFull ? stored : 0;
}

Gift GiftBar::fill(Closet& closet, eng::Random& random, int& wallet) {
  Gift gift;
  gift.before = percent_;
  percent_ += kShare;
  if (percent_ >= kFull) {
    // One subtraction is enough, since the bar starts below 100 and gains 30: 90 becomes 120, then
    // 20.
    percent_ -= kFull;
    gift.full = true;
    const std::vector<const Item*> left = closet.unowned();
    if (left.empty()) {
      wallet = wallet::add(wallet, kCoinsWhenAllOwned);
      gift.coins = kCoinsWhenAllOwned;
      store_.set("coins", wallet);
    } else {
      gift.item = left[static_cast<std::size_t>(random.range(0, static_cast<int>(left.size())))];
      // Marks the item owned right away, so a later full bar cannot draw it again.
      closet.give(gift.item->id);
    }
  }
  gift.after = percent_;
  store_.set("giftBar", percent_);
  return gift;
}

}  // namespace wardrobe
