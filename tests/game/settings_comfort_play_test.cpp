// What the comfort settings change in play: reduced motion takes the
// camera's shakes away and keeps the points popup from flashing; with taps
// for holding, taps at the tower do what a held finger does.
#include <string>

#include "engine/anim/animation.h"
#include "engine/store/settings_store.h"
#include "game/core/names.h"
#include "game/interface/settings/ComfortSettings.h"
#include "game/track/finishTower.h"
#include "tests/game/track_fixture.h"

namespace {

void setComfort(testgame::Game& g, const char* key, bool on) { g.scene().system<eng::SettingsStore>()->set(key, on ? 1 : 0); }

}  // namespace

TEST(SettingsComfortPlay, ReducedMotionTakesTheCameraShakesAway) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    track::Loaded l("");
    auto& g = l.g;
    setComfort(g, comfort::kReduceMotionKey, reduced);
    g.tapToStart();
    global::gameStatus() = status::die;  // the rig stands still: only a shake moves the camera
    eng::Transform& camera = g.scene().find("Main Camera")->transform();
    const eng::vec3 rest = camera.localPosition();
    g.hud().loseBeat();
    float moved = 0.0f;
    for (int i = 0; i < 20; ++i) {
      g.frame();
      moved = std::max(moved, glm::distance(camera.localPosition(), rest));
    }
    if (reduced) {
      EXPECT_LT(moved, 1e-5f);
    } else {
      EXPECT_GT(moved, 0.05f);
    }
  }
}

TEST(SettingsComfortPlay, ReducedMotionKeepsThePointsPopupUnderThreeFlashesASecond) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    track::Loaded l("");
    auto& g = l.g;
    setComfort(g, comfort::kReduceMotionKey, reduced);
    auto& clips = *g.scene().findIncludingInactive("AddedPoints")->getComponent<eng::Animation>();
    // A coin every 0.2 s for two seconds, as in a growth gate.
    int popups = 0;
    for (int coin = 0; coin < 10; ++coin) {
      const float before = clips.clipTime();
      g.hud().showAddedPoints(1);
      g.frame();
      popups += clips.clipTime() < before || coin == 0 ? 1 : 0;
      g.run(0.2 - 1.0 / 60.0);
    }
    EXPECT_EQ(track::label(g, "AddedPoints"), "+10") << "the sum counts every coin";
    if (reduced) {
      EXPECT_LT(popups, 3 * 2);
    } else {
      EXPECT_EQ(popups, 10);
    }
  }
}

TEST(SettingsComfortPlay, WithTapsForHoldingEachTapAtTheTowerCountsAsHeldTime) {
  for (bool taps : {false, true}) {
    SCOPED_TRACE(taps ? "taps for holding" : "holding only");
    track::Loaded l("");
    auto& g = l.g;
    setComfort(g, comfort::kTapToHoldKey, taps);
    finishTower& t = track::part<finishTower>(g, "FinishTower");
    t.onTriggerEnter(g.volume(tag::Player));
    EXPECT_EQ(track::label(g, "FinishTutorText"), taps ? "TAP TO LOWER HER HAIR!" : "HOLD TO LOWER HER HAIR!");
    // Six quick taps, half a second apart: 3.6 s of holding with the
    // setting, far short of the hold a win needs without it.
    for (int tap = 0; tap < 6 && global::gameStatus() != status::win; ++tap) {
      g.input().touchDown(0, {540, 900});
      g.frame();
      g.input().touchUp(0, {540, 900});
      g.run(0.5);
    }
    g.run(1.0);
    EXPECT_EQ(global::gameStatus() == status::win, taps);
  }
}

TEST(SettingsComfortPlay, ReducedMotionMovesTheTowerShotMoreGently) {
  float fastest[2] = {0.0f, 0.0f};
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    track::Loaded l("");
    auto& g = l.g;
    setComfort(g, comfort::kReduceMotionKey, reduced);
    finishTower& t = track::part<finishTower>(g, "FinishTower");
    t.onTriggerEnter(g.volume(tag::Player));
    eng::Transform& camera = g.scene().find("Main Camera")->transform();
    g.frames(3);  // past a cut, if the shot starts with one
    eng::vec3 last = camera.position();
    for (int i = 0; i < 90; ++i) {
      g.frame();
      fastest[reduced] = std::max(fastest[reduced], glm::distance(camera.position(), last) * 60.0f);
      last = camera.position();
    }
  }
  EXPECT_GT(fastest[0], 1.0f) << "the shot moves at all";
  EXPECT_LT(fastest[1], 0.7f * fastest[0]) << "full " << fastest[0] << " m/s, reduced " << fastest[1] << " m/s";
}
