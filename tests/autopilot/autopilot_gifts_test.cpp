// The autopilot plays levels in a row through the wardrobe's screens: it
// claims the daily gift that covers the start, keeps what a full gift bar
// gives and goes on to the next level, and never buys.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "game/wardrobe/calendar.h"
#include "game/wardrobe/daily_gift.h"

TEST(AutopilotGifts, ClaimsTheDailyGiftKeepsTheBarsItemAndPlaysOn) {
  const int today = calendar::parse("2027-01-04").value();
  eng::SettingsStore store;
  // A gift due today, a bar one win from full, and coins enough for any item.
  store.set("dailyLast", today - 1);
  store.set("giftBar", 90);
  store.set("coins", 50000);
  eng::Engine engine{eng::EngineConfig{}, store};
  const eng::Scene::Current in{engine.scene()};  // the test reads the game between frames
  tresses::GameSetup setup;
  setup.game.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels/01_first_steps.json";
  setup.game.today = today;
  setup.autopilot = true;
  std::string error;
  ASSERT_TRUE(tresses::assembleGame(engine, setup, error)) << error;

  engine.frame(1.0 / 60.0);
  ASSERT_TRUE(engine.report()["dailyGiftOpen"].get<bool>());
  bool nextLevel = false;
  for (int frame = 0; frame < 90 * 60 && !nextLevel; ++frame) {
    engine.frame(1.0 / 60.0);
    nextLevel = global::loopLevel() == 2 && global::gameStatus() == status::play;
  }
  const nlohmann::json r = engine.report();
  EXPECT_TRUE(nextLevel) << "status " << r["gameStatus"] << ", level " << r["loopLevel"];
  EXPECT_FALSE(r["dailyGiftOpen"].get<bool>());
  EXPECT_EQ(r["wardrobe"]["dailyStreak"], 1);
  EXPECT_EQ(r["wardrobe"]["owned"].size(), 3u) << "the bar's item is kept";
  EXPECT_EQ(r["wardrobe"]["worn"], nlohmann::json({{"hair", "smooth"}, {"outfit", "sundress"}, {"extras", ""}}))
      << "kept, not worn, and nothing bought";
  EXPECT_GE(r["coins"].get<int>(), 50000 + wardrobe::DailyGift::kCoins[0]);
}
