// RivalsToggle: the settings row that switches race mode. Shows and stores
// "race" (1 on, 0 off, the default) and flushes it at once, since it only
// matters at the next start. While the stored choice differs from the mode
// this run started in, the row's note says so ("FROM NEXT START").
//
// Sits on the row's toggle, like the other toggle rows of the settings kit;
// it adds its note label ("RivalsNote") beside the toggle when created.
//
//     toggleRow<RivalsToggle>(list, "Rivals", 2, "RIVALS", "RivalsToggle");
#pragma once

#include "engine/core/ref.h"
#include "game/interface/settings/ToggleHandler.h"

namespace eng {
class Text;
}

class RivalsToggle : public ToggleHandler {
 public:
  eng::Ref<eng::Text> m_Note;

  void Initialize() override;
  void Refresh() override;
  void OnButtonClicked(bool _IsSelected) override;

 private:
  void showNote(bool storedOn);
};
