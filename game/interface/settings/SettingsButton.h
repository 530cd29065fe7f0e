// SettingsButton: the button that opens the settings popup.
//
// At creation, unless a popup already exists, it instantiates the settings
// canvas template (m_SettingsCanvas, set by the builder) at the top of the
// scene, takes the PopUpSettings found below it and hides it, which also
// leaves the game running. A click shows the popup (and so pauses the game).
// Where a popup already exists, this button opens that one.
//
//     auto& open = hudButton.addComponent<SettingsButton>();
//     open.m_SettingsCanvas = settings::settingsCanvasTemplate();
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/interface/settings/ButtonHandler.h"

class PopUpSettings;

class SettingsButton : public ButtonHandler {
 public:
  eng::Prefab m_SettingsCanvas;
  eng::Ref<PopUpSettings> m_PopUpSettings;

  void Initialize() override;
  void OnButtonClicked() override;
};
