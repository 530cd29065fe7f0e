/*
 * Shows the haptics setting on a toggle and applies the player's change to the global mute flag.
 * The stored value means muted, the reverse of the toggle, so it is inverted in both directions.
 */
#include "game/interface/settings/HapticToggle.h"

#include "engine/core/scene.h"
#include "engine/services/haptics.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"
#include "game/core/global.h"
#include "game/core/haptic_pulse.h"

void HapticToggle::Refresh() {
  setIsActive(true);
  const eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  const int stored = store ? store->get("vibrate", 0) : 0;
  // A stored 1 shows the toggle off; a missing value or store reads as 0 and shows it on.
  if (eng::Toggle* t = m_Toggle.get()) t->setIsOn(stored != 1, /*notify=*/false);
}

void HapticToggle::OnButtonClicked(bool _IsSelected) { toggleVibrate(!_IsSelected); }

void HapticToggle::toggleVibrate(bool state) {
  global::vibrateMute() = state;
  global::SaveVibration();
  hapticPulse(scene(), eng::HapticKind::Selection);
}
