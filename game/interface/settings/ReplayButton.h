// ReplayButton: the settings row that hands the player this session's
// recording (a download on the web page), for a bug report to carry its
// replay. Shown only when the front end can: it registers the scene system
// eng::RecordingShare before the settings are installed. The popup stays open.
#pragma once

#include "game/interface/settings/ButtonHandler.h"

class ReplayButton : public ButtonHandler {
 public:
  void Refresh() override;
  void OnButtonClicked() override;
};
