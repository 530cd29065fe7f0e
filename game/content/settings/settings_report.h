// The settings popup's part of the JSON report:
//     "paused": true            the game's time scale is 0
//     "settingsVisible": true   the settings popup is shown (or fading in)
//     "consentScreenOpen": false
// Registered once per engine by installSettings.
#pragma once

namespace eng {
class Engine;
}

namespace settings {

void addSettingsReport(eng::Engine& engine);

}  // namespace settings
