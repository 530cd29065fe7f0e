// SettingsList: the column of list entries in the settings panel.
//
// At creation it collects the ListElement components below it (inactive ones
// included) and sizes itself for n of them: 110 units a row plus one for the
// header and 10 between rows, 10·n + 110·(n + 1) high, keeping its width,
// anchored to the top edge of its parent.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class RectTransform;
}
class ListElement;

class SettingsList : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> m_RectTransform;
  std::vector<eng::Ref<ListElement>> m_ListElements;

  // The height for `count` entries.
  static float heightFor(int count);

  void awake() override;
};
