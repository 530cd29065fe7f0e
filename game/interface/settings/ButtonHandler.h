// ButtonHandler: a settings row driven by the button on its own object.
//
// Initialize() takes that button and adds OnButtonClicked to its click
// listeners; Refresh() shows the row. Derived rows say what a click does.
#pragma once

#include "engine/core/ref.h"
#include "game/interface/settings/SettingsHandler.h"

namespace eng {
class Button;
}

class ButtonHandler : public SettingsHandler {
 public:
  eng::Ref<eng::Button> m_Button;

  void Initialize() override;
  void Refresh() override;
  virtual void OnButtonClicked() {}
};
