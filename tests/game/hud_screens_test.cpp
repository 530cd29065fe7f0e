// The cover and the end screens: what shows when, what is reported, pulsed
// and stored, and where retry and next lead.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/services/ads.h"
#include "game/core/names.h"
#include "tests/game/hud_fixture.h"

TEST_F(HudTest, CoverShowsAtStartAndHidesOnce) {
  build();
  frame();
  EXPECT_TRUE(global::coverOn());
  EXPECT_TRUE(shown("Cover"));
  EXPECT_TRUE(scene().find("Canvas")->getComponent<eng::Animation>()->isPlaying("showCover"));
  run(0.5);

  hud_->hideCover();
  EXPECT_FALSE(global::coverOn());
  EXPECT_EQ(pulses(eng::HapticKind::Selection), 1u);
  run(0.2);
  EXPECT_TRUE(shown("Cover"));  // still fading
  run(0.2);
  EXPECT_FALSE(shown("Cover"));
}

TEST_F(HudTest, LoseScreenAtOnceWithTheLevelAndNothingStored) {
  build();
  run(0.2);
  global::loopLevel() = 7;
  global::levelCollectedCoins() = 9;
  const auto storedBefore = store_->values();
  const int flushesBefore = store_->flushes;

  global::gameStatus() = status::die;
  hud_->showLose();
  frame();
  EXPECT_TRUE(shown("LoseScreen"));
  EXPECT_FALSE(shown("WinScreen"));
  EXPECT_EQ(text("FailText"), "LEVEL 7\nFAIL");
  EXPECT_EQ(pulses(eng::HapticKind::Failure), 1u);
  ASSERT_FALSE(analytics_->events().empty());
  const auto& finished = analytics_->events().back();
  EXPECT_EQ(finished["event"], "game finished");
  EXPECT_EQ(finished["level"], "7");
  EXPECT_EQ(finished["score"], 9);
  EXPECT_EQ(finished["levelComplete"], false);
  EXPECT_EQ(store_->values(), storedBefore);
  EXPECT_EQ(store_->flushes, flushesBefore);
  // Asked for an interstitial (refused this early in the run).
  bool asked = false;
  for (const auto& e : ads_->events()) asked = asked || e.kind.find("interstitial") != std::string::npos;
  EXPECT_TRUE(asked);
}

TEST_F(HudTest, RetryReplaysTheSameLevel) {
  build();
  run(0.2);
  hud_->hideCover();
  run(0.5);
  global::currentLevel() = 2;
  global::loopLevel() = 5;
  hud_->myPlace = 1;
  global::gameStatus() = status::die;
  hud_->showLose();
  run(0.5);
  const std::size_t selections = pulses(eng::HapticKind::Selection);

  ASSERT_TRUE(press("Retry"));
  EXPECT_EQ(pulses(eng::HapticKind::Selection), selections + 1);
  EXPECT_EQ(hud_->myPlace, 3);
  EXPECT_EQ(hud_->prevPlace, 3);
  EXPECT_EQ(global::currentLevel(), 2);
  EXPECT_EQ(global::loopLevel(), 5);
  frame();
  EXPECT_NE(scene().find("Level2"), nullptr);  // the same template, built again
  run(0.3);
  EXPECT_FALSE(shown("LoseScreen"));
  EXPECT_FALSE(press("Retry"));  // gone with its screen
  EXPECT_EQ(global::gameStatus(), status::play);
}

TEST_F(HudTest, WinScreenComesWhenScheduledAndStoresTheNextLevel) {
  const struct {
    int templates, level, loop;
    int storedLevel, storedLoop;
  } cases[] = {{3, 1, 1, 2, 2}, {3, 3, 7, 1, 8}, {1, 1, 4, 1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.templates << " templates, level " << c.level << ", loop " << c.loop);
    build(c.templates);
    run(0.2);
    global::currentLevel() = c.level;
    global::loopLevel() = c.loop;
    global::levelCollectedCoins() = 4;

    // As the runner's finish does it.
    hud_->showConfetti();
    global::gameStatus() = status::win;
    hud_->invoke("showWin", 1.75f);
    run(1.7);
    EXPECT_FALSE(shown("WinScreen"));
    EXPECT_FALSE(store_->has("loopLevel"));
    run(0.1);
    EXPECT_TRUE(shown("WinScreen"));
    EXPECT_FALSE(shown("LoseScreen"));
    EXPECT_EQ(pulses(eng::HapticKind::Success), 1u);
    EXPECT_EQ(store_->get("level", -1), c.storedLevel);
    EXPECT_EQ(store_->get("loopLevel", -1), c.storedLoop);
    EXPECT_GE(store_->flushes, 1);
    EXPECT_EQ(analytics_->events().back()["event"], "game finished");
    EXPECT_EQ(analytics_->events().back()["level"], std::to_string(c.loop));
    // The fields keep the finished level until next.
    EXPECT_EQ(global::currentLevel(), c.level);
    EXPECT_EQ(global::loopLevel(), c.loop);
    EXPECT_TRUE(object("WinFx").getComponent<eng::ParticleSystem>()->isPlaying());
  }
}

TEST_F(HudTest, NextAdvancesWrapsAndClearsTheConfetti) {
  const struct {
    int templates, level, loop;
    int nextLevel, nextLoop;
  } cases[] = {{3, 1, 1, 2, 2}, {3, 3, 7, 1, 8}, {1, 1, 4, 1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.templates << " templates, level " << c.level << ", loop " << c.loop);
    build(c.templates);
    run(0.2);
    hud_->hideCover();
    global::currentLevel() = c.level;
    global::loopLevel() = c.loop;
    hud_->showConfetti();
    global::gameStatus() = status::win;
    hud_->showWin();
    run(1.0);
    auto* confetti = object("WinFx").getComponent<eng::ParticleSystem>();
    EXPECT_GT(confetti->particleCount(), 0u);

    ASSERT_TRUE(press("Next"));
    EXPECT_EQ(global::currentLevel(), c.nextLevel);
    EXPECT_EQ(global::loopLevel(), c.nextLoop);
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_EQ(confetti->particleCount(), 0u);
    EXPECT_EQ(hud_->myPlace, 3);
    frame();
    EXPECT_NE(scene().find(("Level" + std::to_string(c.nextLevel)).c_str()), nullptr);
    run(0.1);
    // The next level's title shows the advanced loop level.
    EXPECT_EQ(text("LevelNum"), "LEVEL " + std::to_string(c.nextLoop));
    EXPECT_EQ(global::gameStatus(), status::play);
    run(0.3);
    EXPECT_FALSE(shown("WinScreen"));
  }
}

// A level reload takes the end screens down and starts a new run; a screen
// still on its way (the lose beat, the win's delay) must not come up over it,
// nor pulse, store or bring an advert.
TEST_F(HudTest, TakingTheEndScreensDownStopsOneStillOnItsWay) {
  const struct {
    const char* screen;
    std::string_view status;
    eng::HapticKind pulse;
  } cases[] = {{"LoseScreen", status::die, eng::HapticKind::Failure}, {"WinScreen", status::win, eng::HapticKind::Success}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    build();
    run(0.2);
    hud_->hideCover();
    run(0.5);
    global::gameStatus() = c.status;
    if (c.status == status::die) {
      hud_->loseBeat();
    } else {
      hud_->invoke("showWin", 1.75f);  // as the runner's finish does it
    }
    run(0.3);
    hud_->hideRestart();
    global::gameStatus() = status::play;
    run(2.0);
    EXPECT_FALSE(shown(c.screen));
    EXPECT_EQ(pulses(c.pulse), 0u);
    EXPECT_FALSE(store_->has("level"));
    for (const eng::AdEvent& e : ads_->events()) EXPECT_EQ(e.kind.find("interstitial"), std::string::npos) << e.kind;
  }
}

// The confetti plays in front of the camera, wherever the camera goes.
TEST_F(HudTest, ConfettiRidesWithTheCamera) {
  build();
  frame();
  eng::Object& fx = object("WinFx");
  eng::Object& camera = object("Main Camera");
  EXPECT_EQ(fx.transform().parent(), &camera.transform());
  const eng::vec3 ahead = camera.transform().inverseTransformPoint(fx.transform().position());
  EXPECT_GT(ahead.z, 1.0f);
  // Its cone points down across the view.
  EXPECT_LT(glm::dot(fx.transform().forward(), camera.transform().up()), -0.99f);
}
