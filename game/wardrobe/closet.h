// Closet: what the player owns and wears, and buying, over the settings store.
//
// Stored keys: "owned.<id>" = 1 for each item bought or won (the free
// starting looks are owned without a key), and "worn.hair", "worn.outfit",
// "worn.extras": the worn item's place in its kind, counted from 1 in
// catalogue order (braids = 2); for extras 0 means none. Loading forgives
// a damaged store: unknown ids and other values than 1 own nothing, and a
// worn item that is not owned, or a place out of range, loads as the
// starting look (no extras).
//
// A purchase sets the wallet ("coins"), the item's "owned." key and what is
// worn, then flushes once: the store's flush replaces the whole file
// atomically, so a crash leaves the wallet and the items of before the
// purchase or of after it, never one without the other.
//
//     wardrobe::Closet closet(store);
//     if (closet.buy("braids", global::coins()) == wardrobe::Purchase::Bought) ...
#pragma once

#include <string_view>
#include <vector>

#include "game/wardrobe/catalogue.h"
#include "game/wardrobe/look.h"

namespace eng {
class SettingsStore;
}

namespace wardrobe {

enum class Purchase { Bought, AlreadyOwned, TooFewCoins, Unknown };

class Closet {
 public:
  // Reads the store. The store must outlive the closet.
  explicit Closet(eng::SettingsStore& store);

  bool owns(std::string_view id) const;
  // Owned and not owned items, in catalogue order.
  std::vector<const Item*> owned() const;
  std::vector<const Item*> unowned() const;
  const Look& worn() const { return worn_; }

  // Wears an owned item, or takes off the extra she wears when it is that
  // one, and writes it; false (and nothing changes) for an item not owned.
  bool wear(std::string_view id);
  // Takes the price from `wallet`, owns and wears the item, in one write.
  // Anything but Bought changes nothing.
  Purchase buy(std::string_view id, int& wallet);
  // Owns the item without paying (a gift) and sets its key; the caller's
  // next flush writes it.
  void give(std::string_view id);

  // `look` with `item` put on (or the extra taken off when it is the one worn).
  static Look with(Look look, const Item& item);

 private:
  void setWorn(const Look& look);
  eng::SettingsStore& store_;
  std::vector<bool> owned_;  // by catalogue index
  Look worn_;
};

}  // namespace wardrobe
