// The HUD canvas as built: the objects the HUD and scripts reach by name,
// the clips it plays, and labels a report can tell apart.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/game/hud_fixture.h"

TEST_F(HudTest, CanvasHoldsEveryPieceTheHudUses) {
  build();
  // Start-up code runs in the first frame, so one passes before the HUD's references are read.
  frame();
  ASSERT_EQ(scene().find("Canvas"), &hud_->object());
  EXPECT_NE(hud_->anim, nullptr);
  EXPECT_NE(hud_->CanvasRect, nullptr);
  // Each row ties a field to the name of the object it must point at, so two swapped references
  // fail even though neither is null. A new HUD reference to a named object belongs here too.
  const struct {
    const eng::Ref<eng::Object>& field;
    const char* name;
  } wired[] = {{hud_->coinsValue, "CoinsValue"},   {hud_->progressBar, "ProgressBar"}, {hud_->levelNum, "LevelNum"},
               {hud_->currentLevel, "CurrentLevel"}, {hud_->nextLevel, "NextLevel"},   {hud_->failText, "FailText"},
               {hud_->addedPoints, "AddedPoints"}, {hud_->finishTutor, "FinishTutor"}, {hud_->flyTutor, "FlyTutor"},
               {hud_->winFx, "WinFx"},             {hud_->placeNum, "PlaceNum"},       {hud_->placeEnding, "PlaceEnding"},
               {hud_->smile, "Smile"},             {hud_->camObject, "Main Camera"},   {hud_->player, "Player"}};
  for (const auto& w : wired) {
    // Stops the test on a null reference, because the next check reads through it.
    ASSERT_NE(w.field.get(), nullptr) << w.name;
    EXPECT_EQ(w.field->name(), w.name);
  }
  EXPECT_NE(hud_->game.get(), nullptr);
  EXPECT_NE(hud_->lvl.get(), nullptr);
  EXPECT_NE(hud_->cam.get(), nullptr);
  EXPECT_NE(hud_->progressBar->getComponent<eng::Slider>(), nullptr);
  EXPECT_NE(hud_->winFx->getComponent<eng::ParticleSystem>(), nullptr);

  for (const char* clip : {"showCover", "hideCover", "showWin1", "showLose", "hideRestart"}) {
    SCOPED_TRACE(clip);
    EXPECT_NE(hud_->anim->clip(clip), nullptr) << clip;
  }
  auto* popup = hud_->addedPoints->getComponent<eng::Animation>();
  for (const char* clip : {"showAddedPoints", "showRemovedPoints"}) EXPECT_NE(popup->clip(clip), nullptr) << clip;
  auto* face = hud_->smile->getComponent<eng::Animation>();
  for (const char* clip : {"hideSmile", "showGoodSmile", "showBadSmile"}) EXPECT_NE(face->clip(clip), nullptr) << clip;

  EXPECT_NE(object("Next").getComponent<eng::Button>(), nullptr);
  EXPECT_NE(object("Retry").getComponent<eng::Button>(), nullptr);
  // The end screens are down at the start, so the search has to include inactive objects.
  EXPECT_NE(scene().findIncludingInactive("WinView"), nullptr);
}

TEST_F(HudTest, EveryLabelHasItsOwnName) {
  build();
  std::vector<eng::Text*> labels;
  // The flag takes in inactive objects as well, so labels on hidden screens must also have unique
  // names.
  hud_->object().getComponentsInChildren<eng::Text>(labels, true);
  // Guards the loop below, which would pass without checking anything if no labels were collected.
  EXPECT_GT(labels.size(), 12u);
  std::set<std::string> names;
  // insert() reports false in its second value when the name is already in the set, and the
  // message then gives the repeated name.
  for (const eng::Text* t : labels) EXPECT_TRUE(names.insert(t->object().name()).second) << t->object().name();
}

// Buttons of a screen that is not up cannot be pressed by script or finger.
TEST_F(HudTest, EndScreenButtonsOnlyWhileTheirScreenIsUp) {
  build();
  run(0.2);
  EXPECT_FALSE(press("Next"));
  EXPECT_FALSE(press("Retry"));
  // Raising the lose screen makes its own Retry visible but must leave the win screen's Next
  // unpressable.
  hud_->showLose();
  frame();
  EXPECT_FALSE(press("Next"));
  EXPECT_TRUE(shown("Retry"));
}

TEST_F(HudTest, SmileFacesTheWayTheClipsSay) {
  build();
  frame();
  auto* face = hud_->smile->getComponent<eng::Animation>();
  const struct {
    const char* clip;
    // The rows run in order on one face. The bad smile comes before both hideSmile and
    // showGoodSmile, so each of them has to turn the face back to good rather than find it that
    // way.
    bool good, bad;
  } cases[] = {{"showBadSmile", false, true}, {"hideSmile", true, false}, {"showBadSmile", false, true},
               {"showGoodSmile", true, false}};
  for (const auto& c : cases) {
    face->play(c.clip);
    // 0.6 s is 36 frames for the clip to switch the faces before they are read.
    run(0.6);
    EXPECT_EQ(shown("GoodFace"), c.good) << c.clip;
    EXPECT_EQ(shown("BadFace"), c.bad) << c.clip;
  }
}
