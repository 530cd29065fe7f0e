// accessories: the accessory switcher; shows the one item picked up last.
//
// Holds the accessory items (at least four); every frame it shows item
// `accessoriesType` of the runner (1-based, 0 shows none) and hides the
// rest. The item shown and the switcher itself take no part in the hair
// swing: their SwingBone components are disabled.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}

class player;

class accessories : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> items;
  eng::Ref<::player> player;

  void start() override;
  void update() override;

 private:
  void setType(int type);
};
