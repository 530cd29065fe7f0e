// Hint lines: the HUD's drag, fly and colour hints shown where a level
// brings in an idea, and gone when their moment has passed.
#include <string>

#include "engine/core/object.h"
#include "tests/game/game_fixture.h"

using testgame::Game;
using testgame::level;

namespace {

// Both numbers go into the JSON through std::to_string, which writes six decimals: 1.0f becomes
// 1.000000.
std::string hintAt(float x, const char* which, float seconds = 3.0f) {
  return R"({"kind": "Hint", "position": [)" + std::to_string(x) + R"(, 0, 0], "hint": ")" + which +
         R"(", "seconds": )" + std::to_string(seconds) + "}";
}

// Asks about the whole chain of parents, so a hint under a switched-off parent counts as hidden. A
// misspelt name fails the test here instead of passing for a hint that is not shown.
bool shown(Game& g, const char* name) {
  eng::Object* o = g.scene().findIncludingInactive(name);
  EXPECT_NE(o, nullptr) << name;
  return o && o->activeInHierarchy();
}

// Past the cover, a finger resting on the screen where the tap began.
void startWithFingerDown(Game& g) {
  g.run(0.3);
  // The finger is left down on purpose: a test that wants a drag moves this same touch, number 0,
  // later on.
  g.input().touchDown(0, {540, 900});
  g.frame();
}

}  // namespace

TEST(TrackHints, TheDragHintStaysFromItsLineUntilSheFirstSteers) {
  Game g({level(hintAt(1.0f, "drag"))});
  startWithFingerDown(g);
  EXPECT_FALSE(shown(g, "DragTutor")) << "not before she reaches the line";
  g.run(1.0);
  ASSERT_TRUE(shown(g, "DragTutor"));
  g.run(2.0);
  EXPECT_TRUE(shown(g, "DragTutor")) << "a resting finger is no drag";
  // The finger slides 160 to the right at an unchanged height, its first movement since it touched
  // down.
  g.input().touchMove(0, {700, 900});
  g.frames(2);
  EXPECT_FALSE(shown(g, "DragTutor"));
  g.input().touchUp(0, {700, 900});
  g.run(1.0);
  EXPECT_FALSE(shown(g, "DragTutor")) << "once gone it stays gone";
}

TEST(TrackHints, FlyAndColourHintsStayForTheirSeconds) {
  const struct {
    const char* hint;
    const char* object;
    float seconds;
  } cases[] = {{"fly", "FlyTutor", 2.0f}, {"colour", "ColorTutor", 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    Game g({level(hintAt(1.0f, c.hint, c.seconds))});
    startWithFingerDown(g);
    ASSERT_TRUE(g.runUntil([&] { return shown(g, c.object); }, 2.0));
    // Stops a tenth of a second short, then goes a tenth past: 1.9 s and 2.1 s for the two-second
    // hint.
    g.run(c.seconds - 0.1);
    EXPECT_TRUE(shown(g, c.object));
    g.run(0.2);
    EXPECT_FALSE(shown(g, c.object));
    EXPECT_FALSE(shown(g, "DragTutor"));
  }
}

TEST(TrackHints, AHintGoesWithTheRunAndWithTheLevel) {
  {
    SCOPED_TRACE("the finish line");
    // The finger does not move in this run, so steering cannot be what takes the drag hint away.
    Game g({level(hintAt(1.0f, "drag"), 6.0f)});
    startWithFingerDown(g);
    g.run(0.8);
    ASSERT_TRUE(shown(g, "DragTutor"));
    ASSERT_TRUE(g.runUntil([] { return global::gameStatus() == status::towerprepare; }, 3.0));
    g.frame();
    EXPECT_FALSE(shown(g, "DragTutor"));
  }
  {
    SCOPED_TRACE("a retry");
    // Ten seconds outlast the 0.8 s played here, so it is the restart that hides the hint and not
    // its own time running out.
    Game g({level(hintAt(1.0f, "fly", 10.0f))});
    startWithFingerDown(g);
    g.run(0.8);
    ASSERT_TRUE(shown(g, "FlyTutor"));
    g.controller().restart();
    g.frame();
    EXPECT_FALSE(shown(g, "FlyTutor"));
    g.run(0.2);
    EXPECT_TRUE(g.runUntil([&] { return shown(g, "FlyTutor"); }, 2.0)) << "the new level's line shows it again";
  }
}
