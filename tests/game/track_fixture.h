// Track pieces in a running game: a level with the pieces under test (built
// from level data, so the prefabs are tested with their components), and
// the lookups the track tests share.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "tests/game/game_fixture.h"

namespace track {

// The level's first object called `name` (inactive ones too) and its T.
template <class T>
T& part(testgame::Game& g, const std::string& name) {
  eng::Object* o = g.scene().findIncludingInactive(name);
  EXPECT_NE(o, nullptr) << name;
  T* t = o ? o->getComponent<T>() : nullptr;
  EXPECT_NE(t, nullptr) << name;
  return *t;
}

inline std::string label(testgame::Game& g, const std::string& name) {
  eng::Object* o = g.scene().findIncludingInactive(name);
  const eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? t->text() : "<no label " + name + ">";
}

// A game on `pieces` (level JSON, comma separated), past its level load.
struct Loaded {
  testgame::Game g;
  explicit Loaded(const std::string& pieces, float finalX = 200.0f, eng::AdsConfig ads = {})
      : g({testgame::level(pieces, finalX)}, {}, 1, ads) {
    g.run(0.2);
  }
};

}  // namespace track
