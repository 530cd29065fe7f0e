// HapticToggle: the haptics row. On means pulses are felt.
//
// Shows the stored "vibrate" (on unless it is 1) and, when flipped, mutes or
// unmutes every haptic pulse of the game through global::vibrateMute() and
// stores the choice (global::SaveVibration, which flushes). Unmuting gives a
// selection pulse, so the player feels what was switched on.
#pragma once

#include "game/interface/settings/ToggleHandler.h"

class HapticToggle : public ToggleHandler {
 public:
  void Refresh() override;
  void OnButtonClicked(bool _IsSelected) override;
  void toggleVibrate(bool state);
};
