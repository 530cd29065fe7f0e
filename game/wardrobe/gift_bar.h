// GiftBar: the bar of the win screen that fills toward a free item.
//
// Each won level adds kShare percent; at 100 the bar gives a random item the
// player does not own (or kCoinsWhenAllOwned coins once everything is owned)
// and starts again from what ran over, so gifts come every 3 or 4 wins. A
// lost level fills nothing. Stored as "giftBar", the percent (0-99); any
// other stored value loads as 0. fill() sets the store's keys but does not
// flush: the win's own save writes the bar, the gift and the wallet
// together.
//
//     wardrobe::GiftBar bar(store);
//     const wardrobe::Gift gift = bar.fill(closet, random, global::coins());
//     if (gift.item) ... reveal it
#pragma once

namespace eng {
class Random;
class SettingsStore;
}  // namespace eng

namespace wardrobe {

class Closet;
struct Item;

struct Gift {
  int before = 0;  // the bar, percent, before the win
  int after = 0;   // and after it (back near 0 when it filled)
  bool full = false;
  const Item* item = nullptr;  // what the full bar gave; null when it paid coins or did not fill
  int coins = 0;               // what the full bar paid when everything is owned
};

class GiftBar {
 public:
  static constexpr int kShare = 30;
  static constexpr int kCoinsWhenAllOwned = 250;

  explicit GiftBar(eng::SettingsStore& store);
  int percent() const { return percent_; }
  // One won level's share; a full bar gives its gift to `closet` or `wallet`.
  Gift fill(Closet& closet, eng::Random& random, int& wallet);

 private:
  eng::SettingsStore& store_;
  int percent_ = 0;
};

}  // namespace wardrobe
