/*
 * Keeps ownership as one flag per catalogue entry and the worn look as ids, and mirrors both into
 * the settings store. The constructor rebuilds them from stored keys; wear and buy change them
 * through setWorn and then flush, while give leaves the flush to its caller. Worn items are stored
 * as places within their kind, with atPlace and placeOf as the two directions.
 */
#include "game/wardrobe/closet.h"

#include <string>

#include "engine/store/settings_store.h"

namespace wardrobe {

namespace {

std::string ownedKey(std::string_view id) { return "owned." + std::string(id); }

const char* wornKey(Kind kind) {
  switch (kind) {
    case Kind::Hair: return "worn.hair";
    case Kind::Outfit: return "worn.outfit";
    case Kind::Extras: return "worn.extras";
  }
  return "";
}

// Works by pointer distance, so the item must be a reference into the catalogue itself; a copy
// would give a meaningless index.
std::size_t indexOf(const Item& item) { return static_cast<std::size_t>(&item - catalogue().data()); }

// The item at `place` (from 1) of its kind; null out of range.
const Item* atPlace(Kind kind, int place) {
  int seen = 0;
  for (const Item& item : catalogue()) {
    // The count moves only on items of this kind, and the first match makes it 1, so place 0 or a
    // negative place finds nothing.
    if (item.kind == kind && ++seen == place) return &item;
  }
  return nullptr;
}

// Inverse of atPlace: "sailor" is the second outfit, so it gives 2. An unknown id gives 0, which
// loads as nothing chosen.
int placeOf(std::string_view id) {
  const Item* wanted = findItem(id);
  if (!wanted) return 0;
  int seen = 0;
  for (const Item& item : catalogue()) {
    if (item.kind == wanted->kind) ++seen;
    if (&item == wanted) return seen;
  }
  return 0;
}

std::string& slot(Look& look, Kind kind) {
  switch (kind) {
    case Kind::Hair: return look.hair;
    case Kind::Outfit: return look.outfit;
    case Kind::Extras: break;
  }
  return look.extras;
}

}  // namespace

Closet::Closet(eng::SettingsStore& store) : store_(store), owned_(catalogue().size(), false) {
  for (const Item& item : catalogue()) {
    owned_[indexOf(item)] = item.price == 0 || store_.get(ownedKey(item.id), 0) == 1;
  }
  // Starting choices go in first, so a kind whose stored place is missing, out of range or not
  // owned keeps its default. Ownership must already be loaded for the owns() test.
  worn_ = startingLook();
  for (const Kind kind : {Kind::Hair, Kind::Outfit, Kind::Extras}) {
    const Item* item = atPlace(kind, store_.get(wornKey(kind), 0));
    if (item && owns(item->id)) slot(worn_, kind) = std::string(item->id);
  }
}

bool Closet::owns(std::string_view id) const {
  const Item* item = findItem(id);
  return item && owned_[indexOf(*item)];
}

std::vector<const Item*> Closet::owned() const {
  std::vector<const Item*> out;
  for (const Item& item : catalogue()) {
    if (owned_[indexOf(item)]) out.push_back(&item);
  }
  return out;
}

std::vector<const Item*> Closet::unowned() const {
  std::vector<const Item*> out;
  for (const Item& item : catalogue()) {
    if (!owned_[indexOf(item)]) out.push_back(&item);
  }
  return out;
}

Look Closet::with(Look look, const Item& item) {
  std::string& s = slot(look, item.kind);
  // Only extras toggle: putting on "scarf" over "scarf" clears the slot, while hair and outfit are
  // simply replaced and so never become empty.
  s = item.kind == Kind::Extras && s == item.id ? std::string() : std::string(item.id);
  return look;
}

void Closet::setWorn(const Look& look) {
  worn_ = look;
  store_.set(wornKey(Kind::Hair), placeOf(look.hair));
  store_.set(wornKey(Kind::Outfit), placeOf(look.outfit));
  store_.set(wornKey(Kind::Extras), placeOf(look.extras));
}

bool Closet::wear(std::string_view id) {
  const Item* item = findItem(id);
  if (!item || !owns(id)) return false;
  setWorn(with(worn_, *item));
  store_.flush();
  return true;
}

Purchase Closet::buy(std::string_view id, int& wallet) {
  const Item* item = findItem(id);
  if (!item) return Purchase::Unknown;
  // Tested before the price, so an owned item reports AlreadyOwned even when the wallet is short.
  if (owns(id)) return Purchase::AlreadyOwned;
  if (wallet < item->price) return Purchase::TooFewCoins;
  wallet -= item->price;
  owned_[indexOf(*item)] = true;
  // Everything the purchase changes goes out in the one flush below.
  store_.set("coins", wallet);
  store_.set(ownedKey(id), 1);
  Look look = worn_;
  // Written straight into the slot instead of through with(), whose toggle could take an extra
  // off; a purchase must end with the item on.
  slot(look, item->kind) = std::string(item->id);
  setWorn(look);
  store_.flush();
  return Purchase::Bought;
}

void Closet::give(std::string_view id) {
  const Item* item = findItem(id);
  if (!item) return;
  owned_[indexOf(*item)] = true;
  store_.set(ownedKey(id), 1);
}

}  // namespace wardrobe
