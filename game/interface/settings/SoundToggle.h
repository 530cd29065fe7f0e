// SoundToggle: the sound row. Shows and stores "SoundActive" (1 on, the
// default; 0 off), flushed at once so a muted game starts muted next time.
// The sound board (game/sound) follows the stored value every frame.
#pragma once

#include "game/interface/settings/ToggleHandler.h"

class SoundToggle : public ToggleHandler {
 public:
  void Refresh() override;
  void OnButtonClicked(bool _IsSelected) override;
};
