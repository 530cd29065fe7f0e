// VibrateHaptics: haptic pulses through the browser's navigator.vibrate.
//
// Each pulse is a short vibration pattern (milliseconds on, off, on ...)
// sized like a phone's impact and notification feedback. Browsers without
// the Vibration API (iOS Safari, desktops) feel nothing and say nothing;
// before the user has touched the page the call is skipped too, because
// browsers refuse it then and log a warning. The web front end hands it to
// the game as the device its recording haptics play every pulse on.
//
//     eng::VibrateHaptics haptics;
//     haptics.setEnabled(true);
//     haptics.lightImpact();
#pragma once

#include "engine/services/haptics.h"

namespace eng {

class VibrateHaptics final : public Haptics {
 public:
  // True when this browser can vibrate at all.
  static bool available();

 protected:
  void play(HapticKind kind) override;
};

}  // namespace eng
