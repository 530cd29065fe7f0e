// ToggleHandler: a settings row driven by the toggle on its own object.
//
// Initialize() takes that toggle and adds OnButtonClicked to its
// value-changed listeners (with the new value); Refresh() shows the row.
// Derived rows set the toggle from the stored value in Refresh() (without
// notifying) and store the player's change in OnButtonClicked.
#pragma once

#include "engine/core/ref.h"
#include "game/interface/settings/SettingsHandler.h"

namespace eng {
class Toggle;
}

class ToggleHandler : public SettingsHandler {
 public:
  eng::Ref<eng::Toggle> m_Toggle;

  void Initialize() override;
  void Refresh() override;
  virtual void OnButtonClicked(bool _IsSelected) { (void)_IsSelected; }
};
