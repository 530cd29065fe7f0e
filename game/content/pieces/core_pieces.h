// The run's own piece kinds: ground, hair gates, flight zones, the chair
// and its stop, accessory boxes, death pits, the finish line and the final
// point (pickups, cutters and the tower have files of their own beside this one). Each is an object named after its kind, at the piece's
// position, with a trigger volume tagged with the kind (ground also has a
// solid box to stand on). Sizes are fields; docs/levels.md lists them.
//
// Volumes are laid out from the piece's position: x from there forward by
// `length`, y up by `height`, z centred on it across `width`.
#pragma once

#include "game/content/levels/piece_registry.h"

void registerCorePieceKinds(PieceRegistry& registry);
