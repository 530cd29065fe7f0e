// The comfort rows of the settings popup: reduce motion, taps for holding
// at the tower, larger text. Each is stored at once, shows what is stored,
// and its row's caption switches it as its box does.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/interface/settings/ComfortSettings.h"
#include "settings_fixture.h"

namespace {

// Ties together what belongs to one comfort setting: its key in the store, its toggle and caption
// objects in the scene, and the function that reads it back.
struct Row {
  const char* key;
  const char* toggle;
  const char* caption;
  bool (*read)(const eng::Scene&);
};
constexpr Row kRows[] = {{"reduceMotion", "ReduceMotionToggle", "ReduceMotionCaption", comfort::reduceMotion},
                         {"tapToHold", "TapToHoldToggle", "TapToHoldCaption", comfort::tapToHold},
                         {"largerText", "LargerTextToggle", "LargerTextCaption", comfort::largerText}};

}  // namespace

TEST_F(SettingsTest, ComfortRowsAreOffOnAFreshInstallAndStoreAndFlushAtOnce) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.key);
    // The pass before ended in TearDown, so no engine is still using the store when it is emptied
    // here.
    store_ = {};
    build();
    frame();
    EXPECT_FALSE(isOn(r.toggle));
    EXPECT_FALSE(r.read(scene()));
    openSettings();
    const int flushes = store_.flushCount();
    ASSERT_TRUE(press(r.toggle));
    // The fallback -1 tells a missing key from a stored 0, which the second press leaves behind.
    EXPECT_EQ(store_.get(r.key, -1), 1);
    EXPECT_TRUE(r.read(scene()));
    ASSERT_TRUE(press(r.toggle));
    EXPECT_EQ(store_.get(r.key, -1), 0);
    EXPECT_EQ(store_.flushCount(), flushes + 2);

    store_.set(r.key, 1);  // as the next start finds it
    // TearDown drops the engine but not store_, which belongs to the fixture, so the next build
    // finds the value as a restart would.
    TearDown();
    build();
    frame();
    EXPECT_TRUE(isOn(r.toggle)) << "shows what is stored";
    TearDown();
  }
}

TEST_F(SettingsTest, ReduceMotionFollowsTheSystemUntilThePlayerChooses) {
  build({.consent = {.applies = false}, .systemReducedMotion = true});
  frame();
  EXPECT_TRUE(isOn("ReduceMotionToggle"));
  EXPECT_TRUE(comfort::reduceMotion(scene()));
  EXPECT_EQ(store_.get("reduceMotion", -1), -1) << "the system's wish is not stored";
  openSettings();
  ASSERT_TRUE(press("ReduceMotionToggle"));
  // The box started on, so this press turned it off. That has to store a 0: with no key the
  // system's wish would count again.
  EXPECT_EQ(store_.get("reduceMotion", -1), 0);
  EXPECT_FALSE(comfort::reduceMotion(scene())) << "the player's choice wins";
}

TEST_F(SettingsTest, TappingARowsCaptionSwitchesItsToggle) {
  build();
  frame();
  openSettings();
  const std::pair<const char*, const char*> rows[] = {
      {"HapticsCaption", "HapticToggle"},          {"SoundCaption", "SoundToggle"},
      {"ColourSymbolsCaption", "ColourSymbolsToggle"}, {"ReduceMotionCaption", "ReduceMotionToggle"},
      {"TapToHoldCaption", "TapToHoldToggle"},     {"LargerTextCaption", "LargerTextToggle"}};
  for (const auto& [caption, toggle] : rows) {
    SCOPED_TRACE(caption);
    const eng::UiRect r = object(caption).getComponent<eng::RectTransform>()->screenRect();
    // A point 30 % along the caption and halfway up it: for a caption at x = 100 and 200 wide, x =
    // 160.
    const eng::vec2 middle{r.x + r.width * 0.3f, r.y + r.height * 0.5f};
    eng::Selectable* hit = engine_->ui().selectableAt(scene(), middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->object(), &object(toggle)) << "the caption belongs to its row's toggle";
    const bool before = hit->object().getComponent<eng::Toggle>()->isOn();
    // A touch by position, not press() by name, since the test is about what lies under the
    // finger. Down and up get a frame apiece.
    engine_->input().touchDown(0, middle);
    frame();
    engine_->input().touchUp(0, middle);
    frame();
    EXPECT_NE(hit->object().getComponent<eng::Toggle>()->isOn(), before);
  }
}
