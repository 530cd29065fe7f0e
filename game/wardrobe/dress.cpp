#include "game/wardrobe/dress.h"

namespace wardrobe {

// The rig's looks join here; until they exist every look shows as the
// starting one.
void dressRunner(eng::Scene& /*scene*/, const Worn& /*look*/) {}

}  // namespace wardrobe
