/*
 * Gathers the list's entries once at creation and fixes the panel's height from their number.
 */
#include "game/interface/settings/SettingsList.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/settings/ListElement.h"

// Three entries give 10·3 + 110·4 = 470; an empty list still gets 110 for the header.
float SettingsList::heightFor(int count) { return 10.0f * count + 110.0f * (count + 1); }

void SettingsList::awake() {
  std::vector<ListElement*> found;
  // Hidden entries count too, so the height has room for a row that is shown later.
  object().getComponentsInChildren<ListElement>(found, /*includeInactive=*/true);
  m_ListElements.assign(found.begin(), found.end());

  m_RectTransform = getComponent<eng::RectTransform>();
  eng::RectTransform* rt = m_RectTransform.get();
  if (!rt) return;
  const float height = heightFor(static_cast<int>(m_ListElements.size()));
  rt->sizeDelta = {rt->sizeDelta.x, height};
  rt->setInsetAndSizeFromParentEdge(eng::RectTransform::Edge::Top, 0.0f, height);
}
