// Obstacles: scissors, the saw and the breakable cube.
//
// Track space (the runner comes from -x). Parts the game uses:
//   Scissors  "Blades" (pivot 1.0 up, its xy plane across the track)
//               "Part1", "Part2"  the two blades, each turned about its own
//               z for the snapping (rest: (0, 180, -2) and (0, 180, 2))
//   Saw       "Rail" (the slot across the track)
//               "Slider" (its x across the track, scaled so that the
//                 blade's +-30 units of travel span the track)
//                 "Blade"  spins about its own z, slides along the slider's x
//   Cube      "Whole" (the gift box), "Broken" (hidden) with "Piece1".."Piece8"
//
//     eng::Object& cut = models::addModel(level, models::scissorsModel());
#pragma once

#include "game/content/models/model.h"

namespace models {

Model scissorsModel();
Model sawModel();
Model cubeModel();

// Where the saw's slider puts one unit of blade travel, in track units.
inline constexpr float kSawTravelScale = 0.045f;

}  // namespace models
