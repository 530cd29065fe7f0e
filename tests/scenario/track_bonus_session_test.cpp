// The win panel's bonus in whole runs: the level's coins, the multiplier
// of the last sector broken, and the rewarded video, as the ad service is
// told to have it (--ads).
#include <string>

#include "engine/core/object.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using scenario::firstTime;

namespace {

eng::AdsConfig adsMode(eng::RewardedMode mode) {
  eng::AdsConfig c;
  c.mode = mode;
  return c;
}

// `coins` coins and `pickups` hair pickups (a coin each) down the middle;
// the sectors x`upper` and, below it, x`lower`, both within reach of hair
// 1.3 or more; the finish line at 18 and the tower at 24.
std::string bonusLevel(int coins, int pickups, float upper, float lower) {
  std::string pieces;
  for (int i = 0; i < coins; ++i) pieces += R"({"kind": "Coin", "position": [)" + std::to_string(1.5 + 0.8 * i) + ", 0, 0]}, ";
  for (int i = 0; i < pickups; ++i) pieces += R"({"kind": "Plus", "position": [)" + std::to_string(4 + 1.2 * i) + ", 0, 0]}, ";
  pieces += R"({"kind": "FinishSector", "position": [7, 8.8, 5], "Multiplicator": )" + std::to_string(upper) + "}, ";
  pieces += R"({"kind": "FinishSector", "position": [7, 6.6, 5], "Multiplicator": )" + std::to_string(lower) + "}";
  return testgame::level(pieces, 18.0f);
}

// Start, hold at the tower until the win (about 9.2 s), then `after`.
std::string script(const std::string& after) { return "0.3 tap 540 900\n6 touch 540 900\n10 release\n" + after; }

bool happened(const scenario::json& ads, const std::string& event) {
  for (const auto& e : ads) {
    if (e["event"] == event) return true;
  }
  return false;
}

}  // namespace

TEST(ScenarioBonus, AWatchedVideoMultipliesTheLevelsCoins) {
  const struct {
    int coins, pickups;
    float upper, lower;
    const char *multiplier, *shown;
    int wallet;
  } cases[] = {{2, 5, 2.0f, 3.0f, "X3", "75", 75}, {0, 7, 3.0f, 1.5f, "X1.5", "10", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.pickups << " pickups, sectors " << c.upper << " over " << c.lower);
    Session run({bonusLevel(c.coins, c.pickups, c.upper, c.lower)}, script("11.8 press RVButton\n"), {},
                adsMode(eng::RewardedMode::Always));
    auto r = run.until(11.5);
    ASSERT_EQ(r["gameStatus"], "win");
    EXPECT_NEAR(firstTime(r["statusTimeline"], "win"), 9.2, 0.3);
    const int levelCoins = r["levelCollectedCoins"];
    EXPECT_EQ(levelCoins, 10 * c.coins + c.pickups);
    EXPECT_EQ(r["texts"]["CoinQuantity"], std::to_string(levelCoins));
    EXPECT_EQ(r["texts"]["MultiplyQuantity"], c.multiplier);
    r = run.until(17.0);
    EXPECT_TRUE(happened(r["ads"], "rewarded watched"));
    EXPECT_EQ(r["texts"]["CoinQuantity"], c.shown);
    EXPECT_EQ(r["coins"], c.wallet) << "the level's coins were in the wallet already";
    r = run.until(18.2);
    EXPECT_EQ(r["loopLevel"], 2) << "on to the next level when the pop ends";
    EXPECT_EQ(r["gameStatus"], "play");
  }
}

TEST(ScenarioBonus, ClosingTheVideoEarlyChangesNothing) {
  Session run({bonusLevel(2, 5, 2.0f, 3.0f)}, script("11.8 press RVButton\n13 press AdClose\n"), {},
              adsMode(eng::RewardedMode::Always));
  const auto r = run.until(16.0);
  EXPECT_TRUE(happened(r["ads"], "rewarded closed early"));
  EXPECT_FALSE(happened(r["ads"], "rewarded watched"));
  EXPECT_EQ(r["coins"], 25);
  EXPECT_EQ(r["texts"]["CoinQuantity"], "25");
  EXPECT_EQ(r["gameStatus"], "win") << "still on the win screen";
}

TEST(ScenarioBonus, WithoutAVideoNextGoesOn) {
  Session run({bonusLevel(2, 5, 2.0f, 3.0f)}, script("11.8 press RVButton\n12.5 press Next\n"), {},
              adsMode(eng::RewardedMode::Never));
  auto r = run.until(12.2);
  eng::Scene& scene = run.engine->scene();
  EXPECT_FALSE(scene.findIncludingInactive("RVButton")->activeInHierarchy());
  EXPECT_FALSE(happened(r["ads"], "rewarded shown"));
  r = run.until(12.6);
  EXPECT_EQ(r["coins"], 25);
  EXPECT_EQ(r["loopLevel"], 2);
}
