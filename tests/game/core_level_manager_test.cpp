/*
 * Follows the level manager as it loads, restarts and refuses levels. Loading and the return to
 * play each wait 0.05 s, three frames at 1/60 s, so the tests step single frames to pin down when
 * each thing happens.
 */
#include "engine/services/analytics.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using testgame::Game;
using testgame::level;

namespace {
// Destroyed objects can still be in the scene's list, so they are skipped; a rebuild would
// otherwise count twice.
int liveLevels(eng::Scene& scene) {
  int n = 0;
  for (const auto& o : scene.objects()) n += !o->isDestroyed() && o->name() == "Level";
  return n;
}
}  // namespace

TEST(CoreLevelManager, LoadsTheLevelShortlyAfterStartAndReportsTheGame) {
  Game g({level(R"({"kind": "Plus", "position": [5, 0, 0]})")}, {{"loopLevel", 4}});
  g.frames(3);  // start-up runs in the first frame; the load is 0.05 s later
  EXPECT_EQ(liveLevels(g.scene()), 0);
  g.frames(1);
  EXPECT_EQ(liveLevels(g.scene()), 1);
  EXPECT_NE(g.scene().find("Plus"), nullptr);
  EXPECT_EQ(g.manager().level.get()->transform().parent(), &g.manager().transform());
  EXPECT_EQ(global::coinMultiplicator(), 0.0f);
  // Held by reference, so the same name shows the event added a frame later.
  const auto& events = g.scene().system<eng::Analytics>()->events();
  EXPECT_TRUE(events.empty()) << "reported once game time has run on";
  g.frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "game started");
  // The report carries the loop counter, 4 here, and not the template number, which is 1.
  EXPECT_EQ(events[0]["level"], "4");
  g.run(0.2);
  EXPECT_EQ(global::gameStatus().str(), status::cover);  // the cover is still up
}

TEST(CoreLevelManager, RestartRebuildsTheLevelAndPlays005Later) {
  Game g;
  g.run(0.3);
  g.tapToStart();
  global::levelCollectedCoins() = 5;
  global::coinMultiplicator() = 3;
  global::gameStatus() = status::die;
  eng::Object* before = g.scene().find("FinalPoint");
  g.manager().levelRestart();
  // The counters are cleared within the call itself, before a frame runs; the new level and the
  // status come later.
  EXPECT_EQ(global::levelCollectedCoins(), 0);
  EXPECT_EQ(global::coinMultiplicator(), 0.0f);
  g.frame();
  EXPECT_EQ(liveLevels(g.scene()), 1);
  EXPECT_NE(g.scene().find("FinalPoint"), before);
  EXPECT_EQ(global::gameStatus().str(), status::die);
  g.frames(2);
  EXPECT_EQ(global::gameStatus().str(), status::play);  // 0.05 s after the reload
}

TEST(CoreLevelManager, NumbersOutsideTheListBuildNothing) {
  Game g({level(), level()});
  g.run(0.2);
  // With two levels the valid numbers are 1 and 2, so 0 and 3 sit just outside each end. The level
  // already loaded stays.
  for (int bad : {0, 3, -1}) g.manager().loadLevel(bad);
  g.frame();
  EXPECT_EQ(liveLevels(g.scene()), 1);
}
