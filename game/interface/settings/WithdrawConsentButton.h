// WithdrawConsentButton: the row that opens the consent settings screen.
//
// Refresh() asks the consent service (scene system eng::Consent) whether
// consent rules apply to this player and shows the row only where they do;
// without a consent service the row stays hidden. A click opens the
// service's settings screen and closes the settings popup.
#pragma once

#include "game/interface/settings/ButtonHandler.h"

class WithdrawConsentButton : public ButtonHandler {
 public:
  void Refresh() override;
  void OnButtonClicked() override;
};
