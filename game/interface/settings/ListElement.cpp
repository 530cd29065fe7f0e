/*
 * Handlers are collected once in awake(), and onEnable() reads their m_IsActive as it stands then.
 */
#include "game/interface/settings/ListElement.h"

#include "engine/core/object.h"
#include "game/interface/settings/SettingsHandler.h"

void ListElement::awake() {
  std::vector<SettingsHandler*> found;
  object().getComponentsInChildren<SettingsHandler>(found, /*includeInactive=*/true);
  m_Handlers.assign(found.begin(), found.end());
}

// An entry with no handlers, or only destroyed ones, is switched off too.
void ListElement::onEnable() {
  bool anyActive = false;
  for (const eng::Ref<SettingsHandler>& h : m_Handlers) {
    if (const SettingsHandler* handler = h.get(); handler && handler->m_IsActive) anyActive = true;
  }
  object().setActive(anyActive);
}
