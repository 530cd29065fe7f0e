// Puts a look on the player's runner (and on what shows her look). The one
// place the wardrobe hands a look to the models.
#pragma once

#include "game/wardrobe/closet.h"

namespace eng {
class Scene;
}

namespace wardrobe {

void dressRunner(eng::Scene& scene, const Worn& look);

}  // namespace wardrobe
