/*
 * Combines the one-run override with the stored setting, testing the override first.
 */
#include "game/content/rivals/race_setting.h"

#include "engine/store/settings_store.h"

namespace rivals {

bool raceModeOn(const eng::SettingsStore& store, bool forced) { return forced || store.get(kRaceKey, 0) == 1; }

}  // namespace rivals
