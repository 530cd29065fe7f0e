// The HUD's settings button: "Settings", a round button in the top-right
// corner below the progress bar, over the cover and the run alike. Its
// SettingsButton creates the popup from the settings canvas template when
// the button is created.
//
//     settings::buildSettingsButton(*scene.find("Canvas"));
#pragma once

namespace eng {
class Object;
}

namespace settings {

eng::Object& buildSettingsButton(eng::Object& hudCanvas);

}  // namespace settings
