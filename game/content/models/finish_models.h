// The finish: sectors that carry a coin multiplier and the finish meter's
// marks.
//
// Track space (the runner comes from -x). Parts the game uses:
//   FinishSector     "Whole" (the block, its multiplier written on all four
//                    sides), "Broken" (hidden) with "Piece1".."Piece6"
//   FinishMeterMark  "ColorBlock" (the slab whose material marks the
//                    colours; a white mesh), "Label" (its text, lying on
//                    top and read from behind the runner)
// A sector stands kSectorHeight tall on its root, so sectors stacked
// kSectorPitch apart leave a thin gap between them.
//
//     models::addModel(tower, models::finishSectorModel(2.5f));
//     models::addModel(meter, models::finishMeterMarkModel(models::multiplierText(1.1f)));
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/content/models/model.h"

namespace models {

inline constexpr float kSectorHeight = 2.0f;
inline constexpr float kSectorPitch = 2.2f;
inline constexpr float kMarkLength = 1.0f;  // along the track

// "x" and the value in its shortest form with up to 7 significant digits:
// 1.1f reads "x1.1", 2.0f "x2", 12.5f "x12.5".
std::string multiplierText(float value);
// A bright colour for a multiplier, warmer for bigger ones.
eng::vec4 multiplierColor(float value);

Model finishSectorModel(float multiplier);
Model finishMeterMarkModel(std::string_view label);

}  // namespace models
