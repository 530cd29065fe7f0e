// ListSubElement: marks the visible part of a settings row, the object a
// SettingsHandler's IsActive shows and hides. It has no behaviour.
#pragma once

#include "engine/core/component.h"

class ListSubElement : public eng::Component {
 public:
  ~ListSubElement() override;
};
