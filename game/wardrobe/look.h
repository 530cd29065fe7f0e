// A look: what a girl wears, one catalogue id per kind (catalogue.h).
//
// Hair and outfit are always set; extras may be empty (none worn). A look
// made from stored or typed ids goes through worn() before anyone dresses
// in it, so an unknown id, or an id of the wrong kind, falls back to the
// starting look's choice for that kind instead of reaching the models.
//
//     wardrobe::Look look{.hair = "braids", .outfit = "sailor", .extras = "scarf"};
//     wardrobe::Look rival = wardrobe::randomLook(scene.random());
#pragma once

#include <string>

namespace eng {
class Random;
}

namespace wardrobe {

struct Look {
  std::string hair = "smooth";
  std::string outfit = "sundress";
  std::string extras;  // empty: none

  bool operator==(const Look&) const = default;
};

// The look she wears before anything is bought: the free hair and outfit, no extras.
Look startingLook();
// `look` with every id that is not an item of its kind replaced by the starting choice.
Look worn(const Look& look);
// Any hair, any outfit and any extras (or none), each equally likely.
Look randomLook(eng::Random& random);

}  // namespace wardrobe
