// Race mode: whether the rivals run. A stored setting "race" (0 off, the
// default; 1 on), read once when the game is built, so a change made in the
// settings popup applies from the next start. `--race` turns it on for one
// run without storing anything.
//
//     buildRivals(scene, runner, rivals::raceModeOn(engine.store(), options.race));
#pragma once

namespace eng {
class SettingsStore;
}

namespace rivals {

inline constexpr const char* kRaceKey = "race";

// On when `forced`, else when the stored value is 1; any other stored
// value counts as off.
bool raceModeOn(const eng::SettingsStore& store, bool forced);

}  // namespace rivals
