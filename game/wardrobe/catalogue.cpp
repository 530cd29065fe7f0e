#include "game/wardrobe/catalogue.h"

#include <array>

namespace wardrobe {

namespace {

// Prices from the measured coin curve (docs/economy.md): the first purchase
// after level 2, an item every 2-3 levels through level 15 with the gift bar's,
// the whole wardrobe in about 40 levels.
constexpr std::array kItems{
    Item{"smooth", Kind::Hair, 0},        Item{"braids", Kind::Hair, 2600},    Item{"bubbles", Kind::Hair, 3400},
    Item{"curls", Kind::Hair, 4200},      Item{"ribbons", Kind::Hair, 5000},   Item{"buns", Kind::Hair, 6000},
    Item{"sundress", Kind::Outfit, 0},    Item{"sailor", Kind::Outfit, 3800},  Item{"plaid", Kind::Outfit, 4600},
    Item{"polka", Kind::Outfit, 5500},    Item{"overalls", Kind::Outfit, 6500}, Item{"gala", Kind::Outfit, 7000},
    Item{"hairband", Kind::Extras, 450},  Item{"glasses", Kind::Extras, 1200}, Item{"backpack", Kind::Extras, 3000},
    Item{"scarf", Kind::Extras, 2100},
};

}  // namespace

std::span<const Item> catalogue() { return kItems; }

const Item* findItem(std::string_view id) {
  for (const Item& item : kItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

std::string shownName(std::string_view id) {
  std::string out(id);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::Hair: return "hair";
    case Kind::Outfit: return "outfit";
    case Kind::Extras: return "extras";
  }
  return "";
}

}  // namespace wardrobe
