#include "game/player/accessories.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/hair/SwingBone.h"
#include "game/player/player.h"
#include "game/core/object_refs.h"
#include "game/core/names.h"

void accessories::start() {
  player = componentOn<::player>(scene(), objectName::PlayerPivot);
}

void accessories::update() {
  if (::player* p = player.get()) setType(p->accessoriesType);
}

void accessories::setType(int type) {
  // Each item is set once to its final state, so the shown one is not
  // switched off and on again every frame.
  for (std::size_t i = 0; i < items.size(); ++i) {
    eng::Object* item = items[i].get();
    if (!item) continue;
    const bool shown = static_cast<int>(i) == type - 1;
    item->setActive(shown);
    if (shown) {
      if (auto* bone = item->getComponent<SwingBone>()) bone->setEnabled(false);
    }
  }
  if (auto* bone = getComponent<SwingBone>()) bone->setEnabled(false);
}
