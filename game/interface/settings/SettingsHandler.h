// SettingsHandler: the base of every row of the settings popup.
//
// A row can be shown or hidden through IsActive: setting it stores the value
// and switches the object of the row's ListSubElement on or off (the one
// wired in m_SubElement, else the nearest one at or above this object).
// Initialize() runs once when the component is created, Refresh() each time
// it is enabled; derived rows override both.
//
//     handler.setIsActive(consentApplies);   // hides the whole row when false
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ListSubElement;

class SettingsHandler : public eng::Component {
 public:
  eng::Ref<ListSubElement> m_SubElement;
  bool m_IsActive = true;

  bool IsActive() const { return m_IsActive; }
  void setIsActive(bool value);

  virtual void Initialize() {}
  virtual void Refresh() {}

  void awake() override { Initialize(); }
  void onEnable() override { Refresh(); }
};
