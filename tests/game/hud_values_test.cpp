// The HUD's values: level texts, coins, progress bar, the place number and
// its ranking.
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/slider.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "tests/game/hud_fixture.h"

TEST_F(HudTest, LevelCoinsAndProgressTexts) {
  build();
  frame();
  // The level to be played from the first frame on, before its load.
  EXPECT_EQ(text("LevelNum"), "LEVEL 1");
  EXPECT_EQ(text("CurrentLevel"), "1");
  EXPECT_EQ(text("NextLevel"), "2");
  run(0.1);
  EXPECT_EQ(text("LevelNum"), "LEVEL 1");

  hud_->setLevelNum(12);
  EXPECT_EQ(text("LevelNum"), "LEVEL 12");
  EXPECT_EQ(text("CurrentLevel"), "12");
  EXPECT_EQ(text("NextLevel"), "13");
  // setLevelNum fills the title and both badges from one number. The next badge is that number
  // plus one, so 12 gives 13, but INT_MAX has no int above it and the badge stays at 2147483647
  // instead of overflowing.
  const struct {
    int level;
    const char* next;
  } badges[] = {{12, "13"}, {levelManager::kLastLevel, "1000001"}, {INT_MAX, "2147483647"}};
  for (const auto& b : badges) {
    SCOPED_TRACE(b.level);
    hud_->setLevelNum(b.level);
    EXPECT_EQ(text("CurrentLevel"), std::to_string(b.level));
    EXPECT_EQ(text("NextLevel"), b.next) << "the badge shows the number the next level will show";
  }
  hud_->setCoins(1234);
  EXPECT_EQ(text("CoinsValue"), "1234");
  // A negative count is shown as it is, with no clamp to zero.
  hud_->setCoins(-3);
  EXPECT_EQ(text("CoinsValue"), "-3");
  hud_->setProgress(0.25f);
  EXPECT_FLOAT_EQ(object("ProgressBar").getComponent<eng::Slider>()->value(), 0.25f);
}

TEST_F(HudTest, PlaceEndings) {
  build(3, 2);
  const struct {
    int place;
    // Only exactly 1, 2 and 3 have endings of their own; 11, zero and negative places all fall
    // back to "th".
    const char* ending;
  } cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {0, "th"}, {11, "th"}, {-1, "th"}};
  for (const auto& c : cases) {
    hud_->setPlaceNum(c.place);
    EXPECT_EQ(text("PlaceNum"), std::to_string(c.place));
    EXPECT_EQ(text("PlaceEnding"), c.ending) << c.place;
  }
}

// The ranking runs every 0.1 s while playing; a tie counts as behind.
TEST_F(HudTest, PlaceFollowsProgressEveryTenthOfASecond) {
  build(3, 2);
  frame();
  global::gameStatus() = status::play;
  const struct {
    float p0, p1, p2;
    // Entry 0 is the player, the other two are the rivals. The place is one plus the number of
    // rivals whose progress is equal or greater: 0.3 against 0.3 and 0.1 has one tie, so 2;
    // against 0.3 and 0.3001 it has a tie and one ahead, so 3.
    int place;
  } cases[] = {{0.5f, 0.2f, 0.3f, 1}, {0.25f, 0.2f, 0.3f, 2}, {0.1f, 0.2f, 0.3f, 3},
               {0.3f, 0.3f, 0.3f, 3}, {0.3f, 0.3f, 0.1f, 2}, {0.3f, 0.3f, 0.3001f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "progress " << c.p0 << " " << c.p1 << " " << c.p2);
    global::playersProgress() = {c.p0, c.p1, c.p2};
    // A little longer than the 0.1 s interval, so a ranking falls within each case's run.
    run(0.12);
    EXPECT_EQ(hud_->myPlace, c.place) << c.p0 << " " << c.p1 << " " << c.p2;
    EXPECT_EQ(hud_->prevPlace, c.place);
    EXPECT_EQ(text("PlaceNum"), std::to_string(c.place));
  }

  // Outside "play" the place holds.
  global::playersProgress() = {0.25f, 0.2f, 0.3f};
  run(0.12);
  // Start from place 2, so that a place that holds can be told from a new ranking: the progress
  // set below would give 1.
  ASSERT_EQ(hud_->myPlace, 2);
  global::gameStatus() = status::die;
  global::playersProgress() = {1.0f, 0.0f, 0.0f};
  // Long enough for several rankings, had they gone on after the status left play.
  run(0.3);
  EXPECT_EQ(hud_->myPlace, 2);
  EXPECT_EQ(text("PlaceNum"), "2");
  EXPECT_TRUE(shown("PlaceNum"));
}

TEST_F(HudTest, WithoutRivalsThePlaceStaysHidden) {
  build(3, 0);
  frame();
  EXPECT_FALSE(hud_->placeNumActive);
  EXPECT_FALSE(shown("PlaceNum"));
  EXPECT_FALSE(shown("PlaceEnding"));
  global::gameStatus() = status::play;
  global::playersProgress() = {1.0f, 0.0f, 0.0f};
  // Asking for the place outright does not show it either when there are no rivals.
  hud_->showPlaceNum();
  run(0.5);
  EXPECT_FALSE(shown("PlaceNum"));
  // The place keeps its starting value of 3; a ranking would have made the leading player first.
  EXPECT_EQ(hud_->myPlace, 3);
}

TEST_F(HudTest, FinishTutorHidesThePlaceForGood) {
  build(3, 2);
  frame();
  EXPECT_TRUE(shown("PlaceNum"));
  EXPECT_FALSE(shown("FinishTutor"));
  hud_->showFinishTutor();
  EXPECT_TRUE(shown("FinishTutor"));
  EXPECT_FALSE(shown("PlaceNum"));
  hud_->hideFinishTutor();
  // Neither hiding the tutor nor an explicit request brings the place back once the finish tutor
  // has been shown.
  hud_->showPlaceNum();
  EXPECT_FALSE(shown("FinishTutor"));
  EXPECT_FALSE(shown("PlaceNum"));

  EXPECT_FALSE(shown("FlyTutor"));
  hud_->showFlyTutor();
  EXPECT_TRUE(shown("FlyTutor"));
  hud_->hideFlyTutor();
  EXPECT_FALSE(shown("FlyTutor"));
}

TEST(HudInstance, FirstRegistersASecondDestroysItselfAndDestroyClears) {
  eng::SettingsStore store;
  eng::Engine engine(eng::EngineConfig{}, store);
  // Both engines share one store, but the HUD instance belongs to the engine that is current
  // inside within().
  eng::Engine other(eng::EngineConfig{}, store);
  engine.within([&] {
    eng::Object& first = buildHudCanvas(engine.scene());
    eng::Object& second = buildHudCanvas(engine.scene());
    EXPECT_EQ(ui::Instance(), first.getComponent<ui>());
    EXPECT_TRUE(second.isDestroyed());
    // Another game has a HUD of its own, or none: never this one.
    EXPECT_EQ(other.within([] { return ui::Instance(); }), nullptr);
    engine.frame(1.0 / 60);
    // The name lookup after a frame finds the first canvas, so the second one left nothing behind
    // under the same name.
    EXPECT_EQ(engine.scene().find("Canvas"), &first);
    engine.scene().destroy(first);
    // The instance is cleared by the destroy call itself; no frame runs in between.
    EXPECT_EQ(ui::Instance(), nullptr);
  });
}
