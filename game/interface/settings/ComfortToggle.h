// ComfortToggle: the settings row of one comfort setting
// (ComfortSettings.h). Shows what `read` says and stores the player's
// change under `key` at once (1 on, 0 off). Both are set by the builder.
#pragma once

#include "game/interface/settings/ToggleHandler.h"

namespace eng {
class Scene;
}

class ComfortToggle : public ToggleHandler {
 public:
  const char* key = nullptr;
  bool (*read)(const eng::Scene&) = nullptr;

  void Refresh() override;
  void OnButtonClicked(bool _IsSelected) override;
};
