// VibrateHaptics: haptic pulses through the browser's navigator.vibrate.
//
// Each pulse is a short vibration pattern (milliseconds on, off, on ...)
// sized like a phone's impact and notification feedback. Browsers without
// the Vibration API (iOS Safari, desktops) feel nothing and say nothing;
// before the user has touched the page the call is skipped too, because
// browsers refuse it then and log a warning. Registered by the web front
// end as the scene's eng::Haptics. echoTo() hands every felt pulse on to
// another backend as well (the game's recording one, so its report still
// lists the pulses); that backend must outlive this one's use.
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

  void echoTo(Haptics* other) { echo_ = other; }

 protected:
  void play(HapticKind kind) override;

 private:
  Haptics* echo_ = nullptr;
};

}  // namespace eng
