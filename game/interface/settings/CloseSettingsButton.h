// CloseSettingsButton: closes the settings popup (and so resumes the game).
#pragma once

#include "game/interface/settings/ButtonHandler.h"

class CloseSettingsButton : public ButtonHandler {
 public:
  void OnButtonClicked() override;
};
