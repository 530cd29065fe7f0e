// The game's piece kinds, registered once for every test in a binary that
// loads or generates level files.
#pragma once

#include "game/content/levels/piece_registry.h"

namespace testsupport {

inline const PieceRegistry& pieceKinds() { return gamePieceKinds(); }

}  // namespace testsupport
