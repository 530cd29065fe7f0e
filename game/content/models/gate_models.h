// Hair gates: growth (green, plus), shrink (red, minus) and the colour gates
// (blue, pink, green, with a paint drop). The runner runs through the glass
// panel; the sign on the top board says what the gate does.
//
// Track space, the panel across the track in the yz plane at x = 0, `width`
// along z, centred on the root. Parts: "Frame" (posts and board), "Panel"
// (the see-through curtain), "Sign" (the symbol on the board).
//
//     models::addModel(level, models::gateModel(models::GateKind::Growth, 1.6f));
#pragma once

#include "game/content/models/model.h"

namespace models {

enum class GateKind { Growth, Shrink, Blue, Pink, Green };

Model gateModel(GateKind kind, float width = 1.6f);

}  // namespace models
