// ListElement: one entry of the settings list, holding one or more rows.
//
// At creation it collects the SettingsHandler components below it (inactive
// ones included); each time it is enabled it stays shown only if at least
// one of them is active, so an entry whose rows are all hidden disappears.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class SettingsHandler;

class ListElement : public eng::Component {
 public:
  std::vector<eng::Ref<SettingsHandler>> m_Handlers;

  void awake() override;
  void onEnable() override;
};
