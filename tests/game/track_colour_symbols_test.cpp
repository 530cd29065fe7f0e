// Colour symbols: off on a fresh install; once the setting is on, the colour
// gate and the colour platform show their colour's symbol and the runner's
// follows her hair as it is painted; off again, every symbol goes.
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/content/colour_symbol.h"
#include "game/content/models/model_instance.h"
#include "tests/game/track_fixture.h"

namespace {

// The names of the symbols shown now.
std::vector<std::string> shownSymbols(testgame::Game& g) {
  std::vector<ColourSymbol*> sets;
  g.scene().findComponents(sets);
  std::vector<std::string> out;
  for (ColourSymbol* s : sets) {
    for (eng::Transform* child : s->transform().children()) {
      if (child->object().activeInHierarchy()) out.push_back(s->object().parentObject()->name() + "/" + child->object().name());
    }
  }
  return out;
}

bool shows(const std::vector<std::string>& shown, const std::string& what) {
  for (const std::string& s : shown) {
    if (s.size() >= what.size() && s.compare(s.size() - what.size(), what.size(), what) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(TrackColourSymbols, ShowOnlyWithTheSettingAndFollowHerHair) {
  track::Loaded l(R"({"kind": "IncPink", "position": [40, 0, 0]},
                     {"kind": "ColorPlatform", "position": [60, 0, 0], "color": "green"})");
  auto& g = l.g;
  g.frame();
  EXPECT_TRUE(shownSymbols(g).empty()) << "off by default";
  eng::Object* drop = models::findPart(*g.scene().find("IncPink"), "Sign");
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->activeInHierarchy()) << "the gate's header carries its paint drop";

  eng::SettingsStore& store = *g.scene().system<eng::SettingsStore>();
  store.set(kColourSymbolsKey, 1);
  g.frame();
  const auto on = shownSymbols(g);
  EXPECT_EQ(on.size(), 3u);
  EXPECT_TRUE(shows(on, "SymbolPink")) << "the pink gate";
  EXPECT_TRUE(shows(on, "SymbolGreen")) << "the green platform";
  EXPECT_TRUE(shows(on, "SymbolBlue")) << "her blue hair";
  EXPECT_FALSE(drop->activeInHierarchy()) << "the pink gate shows its heart, not the blue symbol's drop";

  g.runner().paintHair("pink");
  g.frame();
  const auto painted = shownSymbols(g);
  EXPECT_FALSE(shows(painted, "SymbolBlue")) << "nothing blue any more";
  EXPECT_EQ(painted.size(), 3u);

  store.set(kColourSymbolsKey, 0);
  g.frame();
  EXPECT_TRUE(shownSymbols(g).empty());
  EXPECT_TRUE(drop->activeInHierarchy());
}
