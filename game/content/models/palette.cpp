/*
 * Looks up a hair colour by exact, case-sensitive name, so "Pink" comes out blue.
 */
#include "game/content/models/palette.h"

namespace models::palette {

eng::vec4 hairColor(std::string_view name) {
  if (name == "pink") return kHairPink;
  if (name == "green") return kHairGreen;
  if (name == "blonde") return kHairBlonde;
  if (name == "default") return kHairBrown;
  return kHairBlue;
}

}  // namespace models::palette
