// SoundToggle: the sound row. Shows and stores "SoundActive" (1 on, the
// default; 0 off). The value is set without a flush: it reaches the disk
// with the next flush of the store. Nothing in the game plays sound yet.
#pragma once

#include "game/interface/settings/ToggleHandler.h"

class SoundToggle : public ToggleHandler {
 public:
  void Refresh() override;
  void OnButtonClicked(bool _IsSelected) override;
};
