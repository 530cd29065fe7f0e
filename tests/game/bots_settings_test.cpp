/*
 * Opens the settings popup in a running game and checks the rivals switch: a press is stored at
 * once, but the current run keeps the mode it started with. The note appears while the stored
 * choice differs from that mode and goes away when they agree again.
 */
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/game/game_fixture.h"

using testgame::Game;

namespace {

struct Popup {
  Game g;
  explicit Popup(std::vector<std::pair<std::string, int>> stored = {}) : g({testgame::level()}, std::move(stored)) {
    g.frames(3);
    EXPECT_TRUE(press("Settings"));
    g.frames(30);  // the fade runs in real time while the game is paused
  }
  bool press(const char* name) { return g.engine->ui().press(g.scene(), name); }
  bool isOn() { return g.scene().find("RivalsToggle")->getComponent<eng::Toggle>()->isOn(); }
  std::string note() { return g.scene().find("RivalsNote")->getComponent<eng::Text>()->text(); }
  // The rival object exists even when the race is off, merely inactive, so the lookup has to
  // include inactive objects.
  bool rivalShown() { return g.scene().findIncludingInactive("Rival1")->activeSelf(); }
};

}  // namespace

TEST(RivalsSetting, TheRowStoresRaceModeForTheNextStart) {
  Popup p;
  ASSERT_NE(p.g.scene().find("RivalsToggle"), nullptr);
  EXPECT_FALSE(p.isOn());
  EXPECT_EQ(p.note(), "");
  const int flushes = p.g.store.flushCount();
  ASSERT_TRUE(p.press("RivalsToggle"));
  EXPECT_TRUE(p.isOn());
  // The fallback -1 tells a missing entry apart from a stored 0.
  EXPECT_EQ(p.g.store.get("race", -1), 1);
  EXPECT_GT(p.g.store.flushCount(), flushes) << "stored for good at once";
  EXPECT_EQ(p.note(), "FROM NEXT START");
  p.g.frames(10);
  EXPECT_FALSE(p.rivalShown()) << "this run keeps its mode";
  EXPECT_EQ(global::botsAmount(), 0);
  // The second press brings the stored choice back to the mode of this run, so there is nothing
  // left to announce.
  ASSERT_TRUE(p.press("RivalsToggle"));
  EXPECT_EQ(p.g.store.get("race", -1), 0);
  EXPECT_EQ(p.note(), "");
}

TEST(RivalsSetting, ARaceRunShowsItsStoredChoiceAndNotesATurnOff) {
  Popup p({{"race", 1}});
  EXPECT_TRUE(p.isOn());
  EXPECT_EQ(p.note(), "");
  EXPECT_TRUE(p.rivalShown());
  ASSERT_TRUE(p.press("RivalsToggle"));
  EXPECT_EQ(p.g.store.get("race", -1), 0);
  EXPECT_EQ(p.note(), "FROM NEXT START");
  EXPECT_TRUE(p.rivalShown());
}

TEST(RivalsSetting, OnlyAStoredOneTurnsTheRaceOn) {
  for (int stored : {0, 2, -1}) {
    SCOPED_TRACE(stored);
    Game g({testgame::level()}, {{"race", stored}});
    g.frames(3);
    EXPECT_FALSE(g.scene().findIncludingInactive("Rival1")->activeSelf());
    EXPECT_EQ(global::botsAmount(), 0);
  }
}
