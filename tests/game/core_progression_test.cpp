// Progression past the last template. With levels following the templates
// (the game's own set) a win moves on to them and a stored game resumes on
// them; without (a set given with --levels) the game loops. A damaged store
// loads safely either way, and the counters never overflow.
#include <climits>
#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/content/levels/level_loader.h"
#include "tests/game/game_fixture.h"
#include "tests/support/piece_kinds.h"

using testgame::Game;
using testgame::level;

namespace {

constexpr int kLast = levelManager::kLastLevel;

// Levels after the templates, made on demand; level N has its finish line at
// x = 100 + N mod 1000, so the live level tells which one was built.
void numberedLevelsAfter(eng::Engine&, levelManager& manager) {
  // The map is shared because a std::function copies its callable: every copy then uses the same
  // cache. Map nodes do not move, so a prefab pointer handed out earlier stays valid when more
  // levels are added.
  auto made = std::make_shared<std::map<int, eng::Prefab>>();
  manager.levelsAfter = [made](int n) -> const eng::Prefab* {
    // Inserts an empty prefab only when the number is new, so a level is parsed once and later
    // requests get the same one.
    auto [it, fresh] = made->try_emplace(n);
    if (fresh) {
      std::string error;
      // Level 17 gets its finish at 117. A number ending in 100, such as 100 itself, would land on
      // 200 like the templates, so tests that tell them apart must avoid it.
      auto data = parseLevel(level("", 100.0f + static_cast<float>(n % 1000)), "after", testsupport::pieceKinds(), error);
      EXPECT_TRUE(data) << error;
      if (data) it->second = levelPrefab(std::move(*data));
    }
    return &it->second;
  };
}

// The three templates have their finish line at 200.
std::vector<std::string> threeTemplates() { return {level(), level(), level()}; }

// Gives -1 when there is no finish line, which no expected position equals, so a level that failed
// to load shows up as a plain mismatch.
float finishLine(Game& g) {
  eng::Object* p = g.scene().find("FinalPoint");
  return p ? p->transform().position().x : -1.0f;
}

// A missing object or text component gives a marker string, so the comparison fails with a
// readable message instead of crashing.
std::string labelText(Game& g, const char* name) {
  eng::Object* o = g.scene().find(name);
  auto* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? t->text() : "<none>";
}

std::string levelLabel(Game& g) { return labelText(g, "LevelNum"); }

}  // namespace

TEST(CoreProgression, AWinOnTheLastTemplateGoesOnToTheLevelsAfterIt) {
  Game g(threeTemplates(), {{"level", 3}, {"loopLevel", 3}}, 1, {}, numberedLevelsAfter);
  g.run(0.2);
  EXPECT_FLOAT_EQ(finishLine(g), 200.0f);
  // The first win crosses from the templates to the made levels, the second moves on among them.
  for (const int n : {4, 5}) {
    SCOPED_TRACE(n);
    global::saveSettings("win");
    EXPECT_EQ(g.store.get("level"), n) << "the stored game resumes on the level after";
    EXPECT_EQ(g.store.get("loopLevel"), n);
    // The win has only changed the store; next() brings the new numbers into the fields. The run
    // after it leaves time for the delayed load before the finish line is read.
    g.hud().next();
    g.run(0.2);
    EXPECT_EQ(global::currentLevel(), n);
    EXPECT_EQ(global::loopLevel(), n);
    EXPECT_FLOAT_EQ(finishLine(g), 100.0f + static_cast<float>(n));
    EXPECT_EQ(levelLabel(g), "LEVEL " + std::to_string(n));
  }
}

TEST(CoreProgression, WithoutLevelsAfterTheTemplatesTheSetLoops) {
  Game g(threeTemplates(), {{"level", 3}, {"loopLevel", 3}});
  g.run(0.2);
  // Level 3 is the last of three and nothing follows, so the stored level wraps to 1 while the
  // loop counter goes from 3 to 4.
  global::saveSettings("win");
  EXPECT_EQ(g.store.get("level"), 1);
  EXPECT_EQ(g.store.get("loopLevel"), 4);
  g.hud().next();
  g.run(0.2);
  EXPECT_EQ(global::currentLevel(), 1);
  EXPECT_FLOAT_EQ(finishLine(g), 200.0f);
  EXPECT_EQ(levelLabel(g), "LEVEL 4") << "the loop counter goes on counting";
}

TEST(CoreProgression, AStoredGameResumesOnItsLevelAndADamagedOneLoadsSafely) {
  struct Case {
    const char* name;
    bool levelsAfter;
    int level, loop;         // stored
    int wantLevel, wantLoop;  // loaded
  };
  // The two numbers are checked apart from each other. A level out of range becomes 1 and keeps
  // its loop counter of 5, while a loop counter of -9 becomes 1 and keeps its level of 2. Level 4
  // is good or bad depending on whether levels follow the templates.
  const Case cases[] = {
      {"a template", true, 2, 2, 2, 2},
      {"the first level after the templates", true, 4, 4, 4, 4},
      {"further on", true, 17, 17, 17, 17},
      {"the last level", true, kLast, kLast, kLast, kLast},
      {"past the last level", true, kLast + 1, 5, 1, 5},
      {"a huge level", true, INT_MAX, 5, 1, 5},
      {"a negative level", true, -4, 5, 1, 5},
      {"the largest loop counter", true, 2, INT_MAX, 2, INT_MAX},
      {"a negative loop counter", true, 2, -9, 2, 1},
      {"a set that loops: past its templates", false, 4, 4, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null function pointer makes an empty std::function, which leaves the game with its
    // templates alone.
    Game g(threeTemplates(), {{"level", c.level}, {"loopLevel", c.loop}}, 1, {},
           c.levelsAfter ? numberedLevelsAfter : nullptr);
    g.run(0.2);
    EXPECT_EQ(global::currentLevel(), c.wantLevel);
    EXPECT_EQ(global::loopLevel(), c.wantLoop);
    // Follows the same formula as the level builder, so a loaded 4 expects 104, while levels 1 to
    // 3 expect the templates' 200.
    EXPECT_FLOAT_EQ(finishLine(g), c.wantLevel <= 3 ? 200.0f : 100.0f + static_cast<float>(c.wantLevel % 1000));
    EXPECT_EQ(levelLabel(g), "LEVEL " + std::to_string(c.wantLoop));
  }
}

TEST(CoreProgression, AfterTheLastLevelTheLevelsStartOverAndTheNumberShownGoesOn) {
  Game g(threeTemplates(), {{"level", kLast}, {"loopLevel", kLast}}, 1, {}, numberedLevelsAfter);
  g.run(0.2);
  EXPECT_EQ(levelLabel(g), "LEVEL " + std::to_string(kLast));
  // The badge follows the loop counter: the level stored by the coming win is 1, yet the number
  // shown is one higher than now.
  EXPECT_EQ(labelText(g, "NextLevel"), std::to_string(kLast + 1)) << "the badge shows the number the next level shows";
  global::saveSettings("win");
  EXPECT_EQ(g.store.get("level"), 1);
  EXPECT_EQ(g.store.get("loopLevel"), kLast + 1);
  g.hud().next();
  g.run(0.2);
  EXPECT_EQ(global::currentLevel(), 1);
  EXPECT_EQ(global::loopLevel(), kLast + 1) << "the number shown never starts over";
  // The templates' finish line confirms that the first template was really built, and not just
  // that the numbers say so.
  EXPECT_FLOAT_EQ(finishLine(g), 200.0f);
  EXPECT_EQ(levelLabel(g), "LEVEL " + std::to_string(kLast + 1));
}

TEST(CoreProgression, TheLoopCounterStopsAtTheLargestIntInsteadOfOverflowing) {
  Game g(threeTemplates(), {{"level", 2}, {"loopLevel", INT_MAX}}, 1, {}, numberedLevelsAfter);
  g.run(0.2);
  // One more would overflow the counter, so it is held, but the win still counts: the level goes
  // from 2 to 3.
  global::saveSettings("win");
  EXPECT_EQ(g.store.get("loopLevel"), INT_MAX);
  g.hud().next();
  g.run(0.2);
  EXPECT_EQ(global::currentLevel(), 3);
  EXPECT_EQ(global::loopLevel(), INT_MAX);
}
