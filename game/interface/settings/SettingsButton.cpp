/*
 * Shares one settings popup between buttons: creation finds or builds it, and a click shows
 * whichever popup was stored.
 */
#include "game/interface/settings/SettingsButton.h"

#include "engine/core/object.h"
#include "game/interface/settings/PopUpSettings.h"

void SettingsButton::Initialize() {
  ButtonHandler::Initialize();
  if (PopUpSettings* existing = PopUpSettings::Instance()) {
    // A second button opens the same popup rather than doing nothing.
    m_PopUpSettings = existing;
    return;
  }
  if (!m_SettingsCanvas) return;
  eng::Object& canvas = scene().instantiate(m_SettingsCanvas);
  PopUpSettings* popup = canvas.getComponentInChildren<PopUpSettings>(true);
  // Stored even when the canvas holds no popup; the null reference then makes a click do nothing.
  m_PopUpSettings = popup;
  if (popup) popup->Hide();
}

void SettingsButton::OnButtonClicked() {
  if (PopUpSettings* popup = m_PopUpSettings.get()) popup->Show();
}
