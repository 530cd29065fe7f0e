// The finish tower: a tall pastel castle tower with a balcony at the top,
// the girl standing on it, her two long braids hanging down its front, and
// the prince waiting at its foot.
//
// Track space: the tower's front (balcony, door, braids) faces -x, toward
// the arriving runner; the tower stands on the root. Parts the game uses:
//   Tower               the building
//   TowerGirl           the girl on the balcony (a character, character_model.h)
//   Prince              the prince at the foot (a character)
//   HairParent          the node the braids hang from, at the girl's head;
//                       lowering it lowers the braids
//     HairLeft, HairRight   the braids, kTowerBraidLength long at scale 1,
//                           hanging straight down (scale them uniformly)
//       HairLeft1..HairLeft10, HairRight1..HairRight10  braid knots, a chain
//         HairTarget        the bow at the tip of HairLeft (the end that
//                           breaks the finish sectors and the end camera follows)
#pragma once

#include "game/content/models/model.h"

namespace models {

inline constexpr float kTowerBraidLength = 2.0f;
inline constexpr int kTowerBraidSegments = 10;
inline constexpr float kBalconyHeight = 10.0f;

Model towerModel();

}  // namespace models
