// The track itself and what stands on it: ground pieces, the deadly pit,
// colour platforms, the chair and the finish line.
//
// Track space: the runner comes from -x and runs toward +x, the track is
// kTrackWidth wide along z and its surface is y = 0. Parts the game uses:
//   Ground         "Surface" (the slab, length along x, centred on the root;
//                  past 32 units it goes on in sections "Surface2", ...)
//   Pit            "Void" (the hole and its spikes; a long one's spikes are
//                  in sections "VoidSpikes1", ...), "Edges"
//   ColorPlatform  "Platform" (rests at the root; the level moves it away),
//                  "Glass" (the cover, hidden when it opens) with "GlassFrame"
//   Chair          "Seat" (seat centre above the root, facing -x, seat top at
//                  the sitting height of a character)
//   FinishLine     "Stripe", "Arch"
//
//     models::addModel(level, models::groundModel(10.0f)).transform().setLocalPosition({5, 0, 0});
#pragma once

#include <string_view>

#include "game/content/models/model.h"

namespace models {

inline constexpr float kTrackWidth = 3.4f;

Model groundModel(float length = 10.0f);
Model pitModel(float length = 4.0f);
// `color` is a hair colour name: "blue", "pink", "green" or "blonde".
Model colorPlatformModel(std::string_view color, float length = 4.0f);
Model chairModel();
Model finishLineModel();

}  // namespace models
