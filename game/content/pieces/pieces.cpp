/*
 * Fills one registry with the track's piece kinds by calling the family registration functions in
 * turn.
 */
#include "game/content/pieces/pieces.h"

void registerTrackPieceKinds(PieceRegistry& registry) {
  registerPickupPieceKinds(registry);
  registerObstaclePieceKinds(registry);
  registerColorPlatformPieceKind(registry);
  registerFinishPieceKinds(registry);
  registerHintPieceKind(registry);
  registerPitPieceKind(registry);
}
