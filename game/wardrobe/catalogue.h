// The wardrobe's catalogue: every look the player can wear, with its price.
//
// An item is a hair style, an outfit or an extra. Its id is a short
// lower-case word that input scripts (`press WardrobeItem.<id>`), the report
// and the settings store use, so ids never change once shipped; a new item is
// added at the end of its kind. The first item of the hair and outfit kinds is
// free and owned from the start: it is what she wears before anything is
// bought. Extras start with none worn.
//
//     for (const wardrobe::Item& item : wardrobe::catalogue()) ...
//     const wardrobe::Item* braids = wardrobe::findItem("braids");
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wardrobe {

enum class Kind { Hair, Outfit, Extras };

struct Item {
  std::string_view id;
  Kind kind;
  int price;  // coins; 0 for the free starting looks
};

// Every item, hair styles first, then outfits, then extras.
std::span<const Item> catalogue();
// The item of that id; null for an unknown one.
const Item* findItem(std::string_view id);
// "hair", "outfit" or "extras".
std::string_view kindName(Kind kind);
// The id as the screens show it: "BRAIDS".
std::string shownName(std::string_view id);

}  // namespace wardrobe
