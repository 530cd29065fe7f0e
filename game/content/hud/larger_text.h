// LargerText: while the "largerText" setting is on (comfort::largerText),
// every label below its object is comfort::kLargerTextScale times its own
// size; off, each is back at its own. It notes a label's own size the first
// time it sees it. Labels that shrink to fit their box still do, so a
// larger text never leaves its box. Put it on a canvas's root.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

class LargerText : public eng::Component {
 public:
  void lateUpdate() override;

 private:
  struct Label {
    eng::Ref<eng::Text> text;
    float ownSize = 0.0f;
  };
  std::vector<Label> labels_;
  int shown_ = 0;  // 1 while the labels are larger
};
