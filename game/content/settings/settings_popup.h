// The settings popup's canvas template: what the HUD's settings button
// instantiates once (see SettingsButton).
//
// "SettingsCanvas" (a canvas over the HUD), back to front:
//   SettingsBlocker        full-screen catcher of touches, on only while the
//                          popup is shown, so taps around the panel never
//                          reach the game or the HUD below (also mid-fade)
//   PopUpSettings          the fading panel root (canvas group, PopUpSettings)
//     Dim                  darkens the game
//     Panel                theme main colour (MainSettingsColor)
//       CloseSettings      closes the popup
//       Content/List       SettingsList: the title band, then one entry a row
//         SettingsTitle
//         Haptics/Row      HapticToggle on Row/HapticToggle
//         Sound/Row        SoundToggle on Row/SoundToggle
//         Rivals/Row       RivalsToggle on Row/RivalsToggle (race mode, from
//                          the next start)
//         Consent/Row      WithdrawConsent fills the row (shown only where
//                          consent rules apply)
//         Replay/Row       SaveReplay fills the row: hands over the session's
//                          recording (shown only where the front end can)
// Rows take the theme's secondary colour (SecondarySettingsColor).
//
//     open.m_SettingsCanvas = settings::settingsCanvasTemplate();
#pragma once

#include "engine/core/scene.h"

namespace settings {

// Draws over the HUD canvas and under the consent screen.
inline constexpr int kPopupSortOrder = 50;

eng::Prefab settingsCanvasTemplate();

}  // namespace settings
