/*
 * Sends a haptic pulse unless vibrateMute is set or the scene has no haptics system.
 */
#include "game/track/track_services.h"

#include "game/core/global.h"

void trackPulse(eng::Scene& scene, eng::HapticKind kind) {
  if (global::vibrateMute) return;
  if (eng::Haptics* haptics = scene.system<eng::Haptics>()) haptics->pulse(kind);
}
