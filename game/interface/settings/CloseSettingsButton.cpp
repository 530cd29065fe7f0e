/*
 * When no popup is found, the click does nothing.
 */
#include "game/interface/settings/CloseSettingsButton.h"

#include "game/interface/settings/PopUpSettings.h"

void CloseSettingsButton::OnButtonClicked() {
  if (PopUpSettings* popup = PopUpSettings::Instance()) popup->Hide();
}
