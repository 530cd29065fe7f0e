/*
 * Checks how progress, coins, the vibration switch and the status are loaded, changed and saved.
 * Stored values go in before the engine is built; the tests then change the global fields, call a
 * save and look at the store and its flush count. The fields and the store are separate copies,
 * and a win moves the stored level on while the field stays behind.
 */
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using testgame::Game;
using testgame::level;

TEST(CoreGlobal, FirstStartWithNoSettings) {
  Game g;
  EXPECT_EQ(global::currentLevel(), 1);
  EXPECT_EQ(global::loopLevel(), 1);
  EXPECT_EQ(global::coins(), 0);
  EXPECT_FALSE(global::vibrateMute());
  EXPECT_TRUE(global::coverOn());
  EXPECT_EQ(global::gameStatus().str(), status::cover);
  EXPECT_EQ(g.scene().time().targetFrameRate, 60);
  EXPECT_TRUE(g.haptics().enabled());
  g.run(1.0);
  EXPECT_EQ(global::gameStatus().str(), status::cover);
  EXPECT_EQ(g.runner().playerState.str(), state::idle);
  EXPECT_TRUE(g.store.values().empty());  // nothing is written by just starting
}

TEST(CoreGlobal, LoadsStoredSettings) {
  struct Case {
    std::vector<std::pair<std::string, int>> stored;
    int level, loop, coins;
    bool muted;
  };
  // With three templates and nothing after them, levels 1 to 3 are accepted and others load as 1.
  // A missing key gives level 1, loop 1, no coins and vibration on; only a stored 1 mutes.
  const Case cases[] = {
      {{{"level", 2}, {"loopLevel", 9}, {"coins", 40}, {"vibrate", 1}}, 2, 9, 40, true},
      {{{"vibrate", 0}}, 1, 1, 0, false},
      {{{"vibrate", 2}}, 1, 1, 0, false},
      {{{"level", 3}}, 3, 1, 0, false},
      {{{"level", 4}}, 1, 1, 0, false},   // more than the templates: the first
      {{{"level", 0}}, 1, 1, 0, false},   // a damaged store: the first
      {{{"level", -5}}, 1, 1, 0, false},
      {{{"coins", -100}}, 1, 1, 0, false},  // the wallet is never negative
      {{{"coins", 2147483647}}, 1, 1, 999999999, false},  // nor past its cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << testing::PrintToString(c.stored));
    // No frame is run before the checks: the settings are in the fields as soon as the game is
    // assembled.
    Game g({level(), level(), level()}, c.stored);
    EXPECT_EQ(global::currentLevel(), c.level);
    EXPECT_EQ(global::loopLevel(), c.loop);
    EXPECT_EQ(global::coins(), c.coins);
    EXPECT_EQ(global::vibrateMute(), c.muted);
  }
}

TEST(CoreGlobal, SaveSettingsWinAdvancesAndWrapsOtherTypesKeepCounters) {
  Game g({level(), level(), level()}, {{"level", 3}, {"loopLevel", 7}});
  // Counts are compared with this starting point, so flushes made during start-up would not
  // matter.
  const int flushes = g.store.flushCount();
  global::saveSettings("win");
  EXPECT_EQ(g.store.get("level"), 1);  // after the last template
  EXPECT_EQ(g.store.get("loopLevel"), 8);
  EXPECT_EQ(global::currentLevel(), 3);  // the fields wait for "next"
  EXPECT_EQ(g.store.get("coins", -1), 0);  // the wallet goes with the progress, in the same write
  EXPECT_EQ(g.store.flushCount(), flushes + 1);

  global::currentLevel() = 1;
  global::saveSettings("win");
  EXPECT_EQ(g.store.get("level"), 2);

  // Any other type writes the fields as they are. They still hold level 1 and loop 7, so the 2 and
  // 8 stored by the wins are overwritten.
  global::saveSettings("lose");
  EXPECT_EQ(g.store.get("level"), 1);
  EXPECT_EQ(g.store.get("loopLevel"), 7);
}

TEST(CoreGlobal, CoinsAndVibrationAreWrittenThroughAndExitSavesOnlyAChange) {
  Game g;
  const int flushes = g.store.flushCount();
  global::saveOnExit();  // nothing changed: nothing stored
  EXPECT_FALSE(g.store.has("coins"));
  global::coins() = 12;
  global::SaveCoins();
  EXPECT_EQ(g.store.get("coins"), 12);
  EXPECT_EQ(g.store.flushCount(), flushes + 1);
  // SaveCoins has already stored 12, so leaving finds no difference and does not flush. The later
  // change to 15 does cost one flush.
  global::saveOnExit();
  EXPECT_EQ(g.store.flushCount(), flushes + 1);
  global::coins() = 15;
  global::saveOnExit();
  EXPECT_EQ(g.store.get("coins"), 15);
  EXPECT_EQ(g.store.flushCount(), flushes + 2);
  global::vibrateMute() = true;
  global::SaveVibration();
  EXPECT_EQ(g.store.get("vibrate"), 1);
  EXPECT_EQ(g.store.flushCount(), flushes + 3);
}

TEST(CoreGlobal, TheWalletStopsAtItsCapAndNeverWraps) {
  // The stored amount is 7 below the largest int, so without the cap at load adding 100 would
  // overflow.
  Game g({level()}, {{"coins", 2147483640}});
  global::addCoins(100);
  global::addCoins(10);
  EXPECT_EQ(global::coins(), 999999999);
  global::SaveCoins();
  EXPECT_EQ(g.store.get("coins"), 999999999);
  // 999999999 less 2000000000 would be -1000000001; the wallet stops at zero instead.
  global::addCoins(-2000000000LL);
  EXPECT_EQ(global::coins(), 0);
}

TEST(CoreGlobal, StatusTimelineRecordsEachChangeOnce) {
  Game g;
  g.run(0.5);
  g.tapToStart();
  global::gameStatus() = status::play;  // no change, no entry
  const auto& t = global::gameStatus().timeline();
  // The opening status has an entry of its own, so a single change makes two.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].value, "cover");
  EXPECT_EQ(t[1].value, "play");
  EXPECT_NEAR(t[1].time, 0.5 + testgame::kFrame, 1e-4);
}
