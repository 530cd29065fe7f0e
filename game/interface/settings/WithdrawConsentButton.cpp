/*
 * Matches the row's visibility to the consent service's answer, and closes the popup on a click
 * with or without that service.
 */
#include "game/interface/settings/WithdrawConsentButton.h"

#include "engine/core/scene.h"
#include "engine/services/consent.h"
#include "game/interface/settings/PopUpSettings.h"

void WithdrawConsentButton::Refresh() {
  eng::Consent* consent = scene().system<eng::Consent>();
  if (!consent) {
    setIsActive(false);
    return;
  }
  // The answer arrives through the callback; until it runs, the row keeps its present state.
  consent->checkApplies([this](bool applies) { setIsActive(applies); });
}

void WithdrawConsentButton::OnButtonClicked() {
  if (eng::Consent* consent = scene().system<eng::Consent>()) consent->openSettings();
  if (PopUpSettings* popup = PopUpSettings::Instance()) popup->Hide();
}
