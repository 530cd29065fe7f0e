// The list of every piece-kind family; each family registers its kinds
// from its own file.
#include "game/content/pieces/core_pieces.h"
#include "game/content/pieces/pieces.h"
#include "game/content/levels/piece_registry.h"

const PieceRegistry& gamePieceKinds() {
  static const PieceRegistry kinds = [] {
    PieceRegistry made;
    registerCorePieceKinds(made);
    registerTrackPieceKinds(made);
    return made;
  }();
  return kinds;
}
