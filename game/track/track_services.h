// What the track pieces reach outside themselves: haptic pulses (skipped
// while the game is muted), components on objects found by name, and
// showing or hiding an object that may be gone.
//
//     hapticPulse(scene(), eng::HapticKind::Heavy);
//     ui = componentOn<::ui>(scene(), "Canvas");
//     setShown(brokenObject, true);
#pragma once

#include "game/core/haptic_pulse.h"
#include "game/core/object_refs.h"
