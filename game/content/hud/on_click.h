// Binds a button to an action on a component through a weak ref: a click
// after the component is gone does nothing.
//
//     hud::onClick(close, screen, [](wardrobeScreen& w) { w.close(); });
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace hud {

template <class C, class F>
void onClick(eng::Button& button, C& target, F action) {
  const eng::Ref<C> self(&target);
  button.onClick.addListener([self, action] {
    if (C* c = self.get()) action(*c);
  });
}

}  // namespace hud
