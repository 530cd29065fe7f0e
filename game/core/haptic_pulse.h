// The game's one way to give a haptic pulse: skipped while the player has
// muted haptics (global::vibrateMute()) or when the scene has no haptics.
//
//     hapticPulse(scene(), eng::HapticKind::Heavy);
#pragma once

#include "engine/core/scene.h"
#include "engine/services/haptics.h"

void hapticPulse(eng::Scene& scene, eng::HapticKind kind);
