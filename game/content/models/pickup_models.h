// Pickups on the track: coins, the hair pickup "plus" and the ring.
//
// Track space: the runner comes from -x; faces and rings turn toward her.
// Parts the game uses:
//   Coin / SuperCoin  "Visual"  the spinning coin, 0.75 above the root
//   Plus              "Mesh"    the plus sign, a white mesh the hair colour tints
//   Ring              "Ring"    the ring she runs through (centre 1.0 up)
//
//     eng::Object& coin = models::addModel(level, models::coinModel(/*superCoin=*/true));
#pragma once

#include "game/content/models/model.h"

namespace models {

Model coinModel(bool superCoin);
Model plusModel();
Model ringModel();

}  // namespace models
