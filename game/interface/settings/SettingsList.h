// SettingsList: the list entries of the settings panel, laid out as a
// column on a portrait screen and as two columns side by side on a
// landscape one, where one column would not fit the screen's height.
//
// At creation it collects the ListElement components below it (inactive ones
// included). Whenever the screen turns or an entry shows or hides (and at
// start) it places the shown ones, closing the gaps of hidden ones, under
// a header row: kRowHeight units a row, kRowGap between rows and between
// columns, the first half of the entries in the left column. It sizes
// itself for that, pinned to the top edge of its parent, and sizes its
// parent and the parent's parent (the panel) to hold it with `margin` on
// every side.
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
  static constexpr float kRowHeight = 140.0f;
  static constexpr float kRowGap = 10.0f;

  eng::Ref<eng::RectTransform> m_RectTransform;
  std::vector<eng::Ref<ListElement>> m_ListElements;
  float rowWidth = 760.0f;
  float margin = 60.0f;

  // The height for `count` entries in one column, the header row included.
  static float heightFor(int count);

  void awake() override;
  void lateUpdate() override;

 private:
  void layOut(bool twoColumns);
  int shownCount() const;
  int columns_ = 0;  // as laid out; 0 before the first layout
  int shown_ = 0;    // entries shown when laid out
};
