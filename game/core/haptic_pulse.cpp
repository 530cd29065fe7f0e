/*
 * Pulses through `scene`'s haptics, but takes the mute flag from the current game.
 */
#include "game/core/haptic_pulse.h"

#include "game/core/global.h"

void hapticPulse(eng::Scene& scene, eng::HapticKind kind) {
  if (global::vibrateMute()) return;
  if (eng::Haptics* haptics = scene.system<eng::Haptics>()) haptics->pulse(kind);
}
