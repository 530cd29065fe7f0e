/*
 * Connects a toggle's change event to the row's virtual click handler.
 */
#include "game/interface/settings/ToggleHandler.h"

#include "engine/core/object.h"
#include "engine/ui/toggle.h"

void ToggleHandler::Initialize() {
  m_Toggle = getComponent<eng::Toggle>();
  eng::Toggle* toggle = m_Toggle.get();
  if (!toggle) return;
  // The listener holds a reference rather than `this` and tests it on each event, in case the row
  // has gone.
  const eng::Ref<ToggleHandler> self(this);
  toggle->onValueChanged.addListener([self](bool on) {
    if (ToggleHandler* h = self.get()) h->OnButtonClicked(on);
  });
}

void ToggleHandler::Refresh() { setIsActive(true); }
