/*
 * Plays the opening of the game in scripted sessions, from the cover or the privacy question to
 * the first steered steps. A session takes its levels, a timed input script and, where needed,
 * stored settings. Calls to until carry the same session on to a later script time and return a
 * report of it, so the times within a test must rise.
 */
#include "game/core/levelManager.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using testgame::level;

TEST(ScenarioStart, FirstStartWithNoSettingsWaitsOnTheCover) {
  Session run({level()}, "");
  const auto r = run.until(2.0);
  EXPECT_EQ(r["gameStatus"], "cover");
  EXPECT_EQ(r["playerState"], "idle");
  EXPECT_EQ(r["currentLevel"], 1);
  EXPECT_EQ(r["loopLevel"], 1);
  EXPECT_EQ(r["coins"], 0);
  EXPECT_EQ(r["texts"]["LevelNum"], "LEVEL 1");
  EXPECT_EQ(r["texts"]["CoinsValue"], "0");
  EXPECT_EQ(r["playerPosition"][0], 0.0);
  EXPECT_TRUE(r["haptics"].empty());
  ASSERT_EQ(r["analytics"].size(), 1u);
  EXPECT_EQ(r["analytics"][0]["event"], "game started");
  EXPECT_EQ(r["analytics"][0]["level"], "1");
  EXPECT_EQ(r["stored"], nlohmann::json::object());  // starting writes nothing
}

// The privacy question pauses the game; the level it asks over is the real one.
TEST(ScenarioStart, TheFirstStartQuestionShowsTheLevelToBePlayedBehindIt) {
  Session run({level(), level()}, "", {{"level", 2}, {"loopLevel", 7}}, {}, false, {.applies = true});
  // The early stop catches a wrong label that a later frame would have put right.
  for (double t : {0.02, 1.0}) {
    SCOPED_TRACE(t);
    const auto r = run.until(t);
    EXPECT_TRUE(r["consentScreenOpen"]);
    EXPECT_TRUE(r["paused"]);
    EXPECT_EQ(r["texts"]["LevelNum"], "LEVEL 7") << "from the first frame";
    // The label follows loopLevel, 7 + 1, and not level, which is 2.
    EXPECT_EQ(r["texts"]["NextLevel"], "8");
  }
  const auto* manager = run.engine->scene().find("LevelManager")->getComponent<levelManager>();
  ASSERT_NE(manager->level.get(), nullptr) << "the level's world is built behind the question";
}

TEST(ScenarioStart, ATapStartsTheRunAndADragSteersWithinTheTrack) {
  Session run({level()},
          "1.0 tap 540 600\n"
          "2.0 touch 100 600\n"
          "2.1 move 600 600\n"
          "2.2 move 1000 600\n"
          "2.3 move 1080 600\n");
  // This falls between the touch at 2.0 and the first move at 2.1, so walking is checked before
  // any steering.
  auto r = run.until(2.05);
  EXPECT_EQ(r["gameStatus"], "play");
  EXPECT_EQ(r["playerState"], "walk");
  EXPECT_NEAR(scenario::firstTime(r["statusTimeline"], "play"), 1.0, 0.02);
  // The cover's tap took the cover down with a selection pulse.
  ASSERT_FALSE(r["haptics"].empty());
  EXPECT_EQ(r["haptics"][0]["kind"], "selection");
  r = run.until(2.5);
  // The f matters: 1.2f widened to double differs from 1.2, and the comparison is exact.
  EXPECT_EQ(r["strafe"], 1.2f);
  EXPECT_GT(r["playerPosition"][0].get<double>(), 2.0);  // running along +x
  EXPECT_LT(r["playerPosition"][2].get<double>(), 1e-6);  // the root keeps the centre line
}
