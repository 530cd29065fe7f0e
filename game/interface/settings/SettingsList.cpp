/*
 * Places the shown settings entries in one or two columns and sizes the list, its parent and the
 * panel around them. A layout runs at creation; after that, each late update compares the screen's
 * orientation and the shown count with those of the last layout and lays out again only on a
 * difference.
 */
#include "game/interface/settings/SettingsList.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/settings/ListElement.h"
#include "game/interface/settings/SettingsHandler.h"

// Three entries give 10 * 3 + 140 * 4 = 590, the extra row being the header.
float SettingsList::heightFor(int count) { return kRowGap * count + kRowHeight * (count + 1); }

void SettingsList::awake() {
  std::vector<ListElement*> found;
  object().getComponentsInChildren<ListElement>(found, /*includeInactive=*/true);
  m_ListElements.assign(found.begin(), found.end());
  m_RectTransform = getComponent<eng::RectTransform>();
  const eng::Screen& s = scene().screen();
  layOut(s.width > s.height);
}

namespace {

// An entry shows while it is on and one of its rows is.
bool shows(const ListElement* e) {
  if (!e || !e->object().activeSelf()) return false;
  for (const auto& h : e->m_Handlers) {
    if (const SettingsHandler* handler = h.get(); handler && handler->m_IsActive) return true;
  }
  // An entry that holds no rows at all still shows; one whose rows are all off does not.
  return e->m_Handlers.empty();
}

}  // namespace

int SettingsList::shownCount() const {
  int shown = 0;
  for (const auto& e : m_ListElements) shown += shows(e.get()) ? 1 : 0;
  return shown;
}

void SettingsList::lateUpdate() {
  const eng::Screen& s = scene().screen();
  if ((s.width > s.height ? 2 : 1) != columns_ || shownCount() != shown_) layOut(s.width > s.height);
}

void SettingsList::layOut(bool twoColumns) {
  columns_ = twoColumns ? 2 : 1;
  shown_ = shownCount();
  const int count = shown_;
  // The odd entry goes left: five entries give three per column. The minimum of 1 keeps the
  // division below valid when nothing is shown.
  const int perColumn = std::max(1, twoColumns ? (count + 1) / 2 : count);
  const float width = twoColumns ? 2.0f * rowWidth + kRowGap : rowWidth;
  int i = -1;
  for (const auto& ref : m_ListElements) {
    ListElement* element = ref.get();
    auto* rt = shows(element) ? element->getComponent<eng::RectTransform>() : nullptr;
    if (!rt) continue;
    ++i;
    const int column = i / perColumn;
    const int row = i % perColumn;
    // Column centres sit half a row width plus half a gap from the middle: with a width of 760, at
    // -385 and 385.
    const float x = twoColumns ? (column == 0 ? -0.5f : 0.5f) * (rowWidth + kRowGap) : 0.0f;
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    // The + 1 skips the header: row 0 starts at -150, row 2 at -450 and ends at -590, which
    // matches heightFor(3).
    rt->anchoredPosition = {x, -(kRowHeight + kRowGap) * static_cast<float>(row + 1)};
    rt->sizeDelta = {rowWidth, kRowHeight};
  }
  const float height = heightFor(twoColumns ? perColumn : count);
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
