#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/ads.h"
#include "game/core/names.h"
#include "tests/scenario/scenario_fixture.h"
#include "game/player/player.h"

using scenario::firstTime;
using scenario::Session;
using testgame::level;

namespace {
const char* kPit = R"({"kind": "Die", "position": [6, 0, 0], "length": 1, "height": 3})";

// A finish short of the tower: the run ends standing in "finish", and the
// win is declared as the tower does at the end of its sequence.
std::string shortFinish() { return level("", 12.0f, 30.0f); }

// Declares the win as the finish tower will once she stands at the finish.
void winAtTheFinish(Session& run) {
  run.afterFrame([](eng::Engine&) {
    player* p = player::Instance();
    if (p && p->playerState == state::finish) p->finish();
  });
}
}  // namespace

TEST(ScenarioEnd, DieShowsTheLoseScreenAndRetryReplaysTheLevel) {
  Session run({level(kPit), level()}, "0.2 tap 540 600\n4.0 press Retry\n", {{"loopLevel", 7}});
  auto r = run.until(3.5);
  EXPECT_EQ(r["gameStatus"], "die");
  EXPECT_EQ(r["playerState"], "die");
  EXPECT_EQ(r["texts"]["FailText"], "LEVEL 7\nFAIL");
  ASSERT_EQ(r["analytics"].size(), 2u);
  EXPECT_EQ(r["analytics"][1]["event"], "game finished");
  EXPECT_EQ(r["analytics"][1]["level"], "7");
  bool failure = false;
  for (const auto& h : r["haptics"]) failure |= h["kind"] == "failure";
  EXPECT_TRUE(failure);

  r = run.until(4.3);
  const double retry = firstTime(r["statusTimeline"], "play", 3.9);
  EXPECT_GT(retry, 4.0);
  EXPECT_LT(retry, 4.1);  // 0.05 s after the reload
  EXPECT_EQ(r["currentLevel"], 1);  // the same level again
  EXPECT_EQ(r["loopLevel"], 7);
  EXPECT_LT(r["playerPosition"][0].get<double>(), 2.0);  // back at the start
  EXPECT_EQ(r["analytics"][2]["event"], "game started");
}

TEST(ScenarioEnd, TheFinishRunThenTheWinStoresTheNextLevelAndNextLoadsIt) {
  Session run({shortFinish(), shortFinish()}, "0.2 tap 540 600\n9.0 press Next\n");
  winAtTheFinish(run);
  auto r = run.until(8.5);
  const auto& s = r["statusTimeline"];
  const double prepare = firstTime(s, "towerprepare");
  const double tower = firstTime(s, "tower");
  const double win = firstTime(s, "win");
  ASSERT_GT(prepare, 0.0);
  EXPECT_NEAR(tower - prepare, 0.85, 0.04);
  EXPECT_GE(win, tower);
  EXPECT_EQ(r["stored"]["level"], 2);  // stored by the win screen, 1.75 s after the win
  EXPECT_EQ(r["stored"]["loopLevel"], 2);
  EXPECT_EQ(r["currentLevel"], 1);     // the fields wait for Next
  bool success = false;
  for (const auto& h : r["haptics"]) success |= h["kind"] == "success";
  EXPECT_TRUE(success);

  r = run.until(9.5);
  EXPECT_EQ(r["currentLevel"], 2);
  EXPECT_EQ(r["loopLevel"], 2);
  EXPECT_EQ(r["texts"]["LevelNum"], "LEVEL 2");
  EXPECT_EQ(r["gameStatus"], "play");
}

TEST(ScenarioEnd, WinningTheLastTemplateWrapsToTheFirst) {
  Session run({shortFinish(), shortFinish()}, "0.2 tap 540 600\n9.0 press Next\n", {{"level", 2}, {"loopLevel", 5}});
  winAtTheFinish(run);
  auto r = run.until(8.5);
  EXPECT_EQ(r["stored"]["level"], 1);
  EXPECT_EQ(r["stored"]["loopLevel"], 6);
  r = run.until(9.5);
  EXPECT_EQ(r["currentLevel"], 1);
  EXPECT_EQ(r["loopLevel"], 6);
  EXPECT_EQ(r["texts"]["LevelNum"], "LEVEL 6");
}

TEST(ScenarioEnd, CoinsReachTheStoreAtTheRestart) {
  Session run({level(std::string(R"({"kind": "Plus", "position": [3, 0, 0]}, {"kind": "Plus", "position": [4, 0, 0]}, )") +
                 R"({"kind": "Die", "position": [8, 0, 0], "length": 1, "height": 3})")},
          "0.2 tap 540 600\n5.0 press Retry\n");
  auto r = run.until(4.5);
  EXPECT_EQ(r["coins"], 2);
  EXPECT_FALSE(r["stored"].contains("coins"));
  r = run.until(5.2);
  EXPECT_EQ(r["stored"]["coins"], 2);
}

// An advert that came with the lose screen goes when Retry starts the next
// run, unfinished: the run plays without it and a drag steers her at once.
TEST(ScenarioEnd, RetryUnderAnAdvertDropsItAndTheNextRunTakesTouches) {
  eng::AdsConfig ads;
  ads.interstitialGrace = 0.0;  // an advert as soon as the first run ends
  Session run({level(kPit)}, "0.2 tap 540 600\n3.0 press Retry\n3.4 touch 540 600\n3.5 move 300 600\n3.6 release\n",
              {}, ads);
  auto r = run.until(2.9);
  ASSERT_EQ(r["gameStatus"], "die");
  eng::Ads& service = *run.engine->scene().system<eng::Ads>();
  ASSERT_TRUE(service.interstitialOpen()) << "the lose screen brought an advert";

  r = run.until(3.8);
  EXPECT_EQ(r["gameStatus"], "play");
  EXPECT_FALSE(service.interstitialOpen());
  EXPECT_FALSE(run.engine->scene().findIncludingInactive("AdPanel")->activeInHierarchy());
  nlohmann::json last;
  for (const auto& e : r["ads"]) {
    if (e["event"].get<std::string>().starts_with("interstitial")) last = e;
  }
  EXPECT_EQ(last["event"], "interstitial dropped");
  EXPECT_LT(last["time"].get<double>(), 3.1) << "dropped as the run started";
  EXPECT_GT(std::abs(r["strafe"].get<double>()), 0.1) << "the drag reached her, not an advert";
}
