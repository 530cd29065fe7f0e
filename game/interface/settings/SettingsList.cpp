#include "game/interface/settings/SettingsList.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/settings/ListElement.h"

float SettingsList::heightFor(int count) { return kRowGap * count + kRowHeight * (count + 1); }

void SettingsList::awake() {
  std::vector<ListElement*> found;
  object().getComponentsInChildren<ListElement>(found, /*includeInactive=*/true);
  m_ListElements.assign(found.begin(), found.end());
  m_RectTransform = getComponent<eng::RectTransform>();
  const eng::Screen& s = scene().screen();
  layOut(s.width > s.height);
}

void SettingsList::lateUpdate() {
  const eng::Screen& s = scene().screen();
  if ((s.width > s.height ? 2 : 1) != columns_) layOut(s.width > s.height);
}

void SettingsList::layOut(bool twoColumns) {
  columns_ = twoColumns ? 2 : 1;
  const int count = static_cast<int>(m_ListElements.size());
  const int perColumn = twoColumns ? (count + 1) / 2 : count;
  const float width = twoColumns ? 2.0f * rowWidth + kRowGap : rowWidth;
  for (int i = 0; i < count; ++i) {
    ListElement* element = m_ListElements[static_cast<std::size_t>(i)].get();
    auto* rt = element ? element->getComponent<eng::RectTransform>() : nullptr;
    if (!rt) continue;
    const int column = i / perColumn;
    const int row = i % perColumn;
    const float x = twoColumns ? (column == 0 ? -0.5f : 0.5f) * (rowWidth + kRowGap) : 0.0f;
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->anchoredPosition = {x, -(kRowHeight + kRowGap) * static_cast<float>(row + 1)};
    rt->sizeDelta = {rowWidth, kRowHeight};
  }
  const float height = heightFor(perColumn);
  eng::RectTransform* rt = m_RectTransform.get();
  if (!rt) return;
  rt->sizeDelta = {width, height};
  rt->setInsetAndSizeFromParentEdge(eng::RectTransform::Edge::Top, 0.0f, height);
  eng::Object* content = object().parentObject();
  eng::Object* panel = content ? content->parentObject() : nullptr;
  if (auto* c = content ? content->getComponent<eng::RectTransform>() : nullptr) c->sizeDelta = {width, height};
  if (auto* p = panel ? panel->getComponent<eng::RectTransform>() : nullptr) {
    p->sizeDelta = {width + 2.0f * margin, height + 2.0f * margin};
  }
}
