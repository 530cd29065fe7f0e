// The track's own piece kinds for level files: pickups (Coin, Plus, Ring),
// obstacles and movers (Scissors, Saw, Cube, Decoration, Pit), the colour
// platform (ColorPlatform), the finish (FinishSector, FinishMeter,
// FinishTower) and the hint line (Hint). Each builds the piece's look from
// the model kit, its trigger volumes and bodies, and the component that runs
// it, wired the way the component expects. docs/levels.md lists every kind and field.
//
// Registered after the run's own kinds, so "Plus", "Scissors" and
// "FinishTower" here take the place of the run's plain volumes of those
// names (same fields, same volumes, now with their behaviour).
//
//     PieceRegistry registry;
//     registerCorePieceKinds(registry);
//     registerTrackPieceKinds(registry);
#pragma once

#include "game/content/levels/piece_registry.h"

void registerTrackPieceKinds(PieceRegistry& registry);

// Each family registers from its own file.
void registerPickupPieceKinds(PieceRegistry& registry);
void registerObstaclePieceKinds(PieceRegistry& registry);
void registerColorPlatformPieceKind(PieceRegistry& registry);
void registerFinishPieceKinds(PieceRegistry& registry);
void registerFinishTowerPieceKind(PieceRegistry& registry);
void registerHintPieceKind(PieceRegistry& registry);
void registerPitPieceKind(PieceRegistry& registry);
