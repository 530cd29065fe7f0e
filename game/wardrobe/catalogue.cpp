#include "game/wardrobe/catalogue.h"

#include <array>

namespace wardrobe {

namespace {

// Prices are placeholders until they are set from the measured coin curve.
constexpr std::array kItems{
    Item{"smooth", Kind::Hair, 0},      Item{"braids", Kind::Hair, 400},    Item{"bubbles", Kind::Hair, 400},
    Item{"curls", Kind::Hair, 400},     Item{"ribbons", Kind::Hair, 400},   Item{"buns", Kind::Hair, 400},
    Item{"sundress", Kind::Outfit, 0},  Item{"sailor", Kind::Outfit, 400},  Item{"plaid", Kind::Outfit, 400},
    Item{"polka", Kind::Outfit, 400},   Item{"overalls", Kind::Outfit, 400}, Item{"gala", Kind::Outfit, 400},
    Item{"hairband", Kind::Extras, 400}, Item{"glasses", Kind::Extras, 400}, Item{"backpack", Kind::Extras, 400},
    Item{"scarf", Kind::Extras, 400},
};

}  // namespace

std::span<const Item> catalogue() { return kItems; }

const Item* findItem(std::string_view id) {
  for (const Item& item : kItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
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
