/*
 * Without a button on the object, Initialize() adds no listener. Each call adds one more, so a
 * second call would make one click act twice.
 */
#include "game/interface/settings/ButtonHandler.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"

void ButtonHandler::Initialize() {
  m_Button = getComponent<eng::Button>();
  eng::Button* button = m_Button.get();
  if (!button) return;
  // A weak ref: the listener outlives nothing it calls.
  const eng::Ref<ButtonHandler> self(this);
  button->onClick.addListener([self] {
    if (ButtonHandler* h = self.get()) h->OnButtonClicked();
  });
}

void ButtonHandler::Refresh() { setIsActive(true); }
