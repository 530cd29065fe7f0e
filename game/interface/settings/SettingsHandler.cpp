/*
 * Shows or hides a settings row by switching the object of its sub element.
 */
#include "game/interface/settings/SettingsHandler.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/interface/settings/ListSubElement.h"

void SettingsHandler::setIsActive(bool value) {
  // Stored before the lookup, so IsActive() gives the new value even when no sub element is found.
  m_IsActive = value;
  ListSubElement* sub = m_SubElement.get();
  if (!sub) sub = object().getComponentInParent<ListSubElement>();
  if (!sub) {
    eng::logLine("A settingsHandler requires a listSubElement to use IsActive");
    return;
  }
  sub->object().setActive(value);
}
