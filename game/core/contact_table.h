// What touching each piece does to a runner, as a table: one row a tag, the
// first row of the touched object's tag reacts, a tag without a row changes
// nothing. The runner (the player, a rival) and the object touched are handed
// to the row.
//
//     static constexpr Reaction<bot> kEnter[] = {{tag::Scissors, [](bot& b, eng::Object&) { b.cutHair(); }}};
//     react(kEnter, *this, other.object());
#pragma once

#include <span>
#include <string_view>

#include "engine/core/object.h"

template <class Runner>
struct Reaction {
  std::string_view tag;
  void (*react)(Runner& runner, eng::Object& touched);
};

template <class Runner>
void react(std::span<const Reaction<Runner>> table, Runner& runner, eng::Object& touched) {
  // Only one row reacts, so one that retags what it touched (a chair once taken) is never read again.
  for (const Reaction<Runner>& r : table) {
    if (touched.tag() == r.tag) return r.react(runner, touched);
  }
}
