/*
 * Drives the settings popup through the whole game of the fixture: buttons are pressed by name,
 * frames are run, and the results are read from the store, the haptics recorder, the time scale
 * and the scene. Opening stops game time at once and fades the popup in over 0.3 s of real time;
 * its rows take presses after that, which is why most tests begin with openSettings(), which waits
 * the fade out. The store outlives the engine, so tests that build several times call TearDown
 * between builds. The later tests cover layout, theme colours and how rows and entries hide.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/recording_share.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/image.h"
#include "game/content/settings/settings_button.h"
#include "game/interface/settings/ListElement.h"
#include "game/interface/settings/ListSubElement.h"
#include "game/interface/settings/SettingsList.h"
#include "game/interface/settings/SoundToggle.h"
#include "settings_fixture.h"

using eng::HapticKind;

TEST_F(SettingsTest, FreshInstallShowsBothTogglesOnBehindAHiddenPopup) {
  build();
  frame();
  EXPECT_TRUE(isOn("HapticToggle"));
  EXPECT_TRUE(isOn("SoundToggle"));
  EXPECT_FALSE(popup().visible());
  EXPECT_FLOAT_EQ(popupAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  // Hidden means inert: nothing on it can be pressed.
  EXPECT_FALSE(press("CloseSettings"));
  // Presses go by object name, so a false result here means the toggle was found unusable, as
  // isOn() above shows that it exists.
  EXPECT_FALSE(press("HapticToggle"));
}

TEST_F(SettingsTest, TogglesShowTheStoredValues) {
  struct Case {
    const char* key;
    int stored;
    const char* toggle;
    bool on;
  };
  // The keys do not read alike. "vibrate" stores a mute, so 1 is off and other values, such as 2,
  // are on. "SoundActive" is on at exactly 1, so 5 counts as off.
  const Case cases[] = {
      {"vibrate", 1, "HapticToggle", false}, {"vibrate", 0, "HapticToggle", true},
      {"vibrate", 2, "HapticToggle", true},  {"SoundActive", 0, "SoundToggle", false},
      {"SoundActive", 1, "SoundToggle", true}, {"SoundActive", 5, "SoundToggle", false},
      {"colorSymbols", 0, "ColourSymbolsToggle", false}, {"colorSymbols", 1, "ColourSymbolsToggle", true},
  };
  for (const Case& c : cases) {
    // Emptied for each row so that a key from the row before cannot colour the result. The engine
    // of that row is already gone.
    store_ = {};
    store_.set(c.key, c.stored);
    build();
    EXPECT_EQ(isOn(c.toggle), c.on) << c.key << " = " << c.stored;
    TearDown();
  }
}

TEST_F(SettingsTest, HapticsOffStoresOneWithoutAPulseAndOnStoresZeroWithASelectionPulse) {
  build();
  openSettings();
  const int flushes = store_.flushCount();

  ASSERT_TRUE(press("HapticToggle"));
  EXPECT_FALSE(isOn("HapticToggle"));
  EXPECT_TRUE(global::vibrateMute());
  EXPECT_EQ(store_.get("vibrate", -1), 1);
  EXPECT_EQ(store_.flushCount(), flushes + 1);
  // Switching haptics off must not buzz: the mute has to be in force before a pulse could be sent.
  EXPECT_EQ(haptics_->count(HapticKind::Selection), 0u);

  ASSERT_TRUE(press("HapticToggle"));
  EXPECT_TRUE(isOn("HapticToggle"));
  EXPECT_FALSE(global::vibrateMute());
  EXPECT_EQ(store_.get("vibrate", -1), 0);
  EXPECT_EQ(store_.flushCount(), flushes + 2);
  // One pulse of any kind, and the next line says which kind, so a second pulse of another kind
  // would fail here.
  EXPECT_EQ(haptics_->pulses().size(), 1u);
  EXPECT_EQ(haptics_->count(HapticKind::Selection), 1u);
}

TEST_F(SettingsTest, SoundToggleStoresItsValueForGoodAtOnce) {
  build();
  openSettings();
  const int flushes = store_.flushCount();
  ASSERT_TRUE(press("SoundToggle"));
  EXPECT_EQ(store_.get("SoundActive", -1), 0);
  ASSERT_TRUE(press("SoundToggle"));
  EXPECT_EQ(store_.get("SoundActive", -1), 1);
  EXPECT_EQ(store_.flushCount(), flushes + 2);  // a muted game starts muted next time
  // The haptics are on in this test, so silence here means that the sound row sends no pulse in
  // either direction.
  EXPECT_EQ(haptics_->pulses().size(), 0u);
}

TEST_F(SettingsTest, ColourSymbolsAreOffOnAFreshInstallAndTheRowStoresAndFlushes) {
  build();
  frame();
  EXPECT_FALSE(isOn("ColourSymbolsToggle"));
  openSettings();
  const int flushes = store_.flushCount();
  ASSERT_TRUE(press("ColourSymbolsToggle"));
  EXPECT_EQ(store_.get("colorSymbols", -1), 1);
  ASSERT_TRUE(press("ColourSymbolsToggle"));
  EXPECT_EQ(store_.get("colorSymbols", -1), 0);
  EXPECT_EQ(store_.flushCount(), flushes + 2);
}

TEST_F(SettingsTest, PopupFadesInOverRealTimeWhileTheGameStandsStillAndTakesInputOnlyAfterward) {
  build();
  run(0.5);
  // Taken before the popup opens and compared for equality at the end: game time must not move by
  // even one frame while the fade runs.
  const double gameTime = scene().time().time;
  ASSERT_TRUE(press("Settings"));
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(popup().visible());

  run(0.15);
  // 0.15 s is 9 frames, half of the 0.3 s fade, hence an alpha of about 0.5.
  EXPECT_NEAR(popupAlpha(), 0.5f, 0.04f);
  run(0.1);  // 0.25 s: still fading
  EXPECT_LT(popupAlpha(), 1.0f);
  // The popup already counts as visible but is not yet ready for input, so a hasty second tap
  // cannot close it or flip a row.
  EXPECT_FALSE(press("CloseSettings"));
  EXPECT_FALSE(press("HapticToggle"));
  EXPECT_TRUE(isOn("HapticToggle"));

  // 0.067 s rounds to 4 frames, which makes 9 + 6 + 4 = 19 frames or about 0.317 s since the
  // press.
  run(0.067);  // past 0.3 s
  EXPECT_FLOAT_EQ(popupAlpha(), 1.0f);
  EXPECT_DOUBLE_EQ(scene().time().time, gameTime);
  EXPECT_TRUE(press("HapticToggle"));
}

TEST_F(SettingsTest, ClosingResumesTheGameAndFadesThePopupOut) {
  build();
  openSettings();
  const double gameTime = scene().time().time;
  ASSERT_TRUE(press("CloseSettings"));
  // Time runs again from the press on, not from the end of the fade-out.
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(popup().visible());
  EXPECT_FALSE(press("HapticToggle"));  // a closing popup takes no input
  run(0.35);
  EXPECT_FLOAT_EQ(popupAlpha(), 0.0f);
  // The 0.35 s above are 21 frames at full speed; asking for more than 0.3 s leaves a little room.
  EXPECT_GT(scene().time().time, gameTime + 0.3);
  // And it opens again.
  openSettings();
  EXPECT_FLOAT_EQ(popupAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
}

TEST_F(SettingsTest, TapsAroundTheOpenPopupNeverReachTheGame) {
  build();
  frame();
  const eng::vec2 corner{5.0f, 5.0f};
  // Nothing can be hit at this corner while the popup is closed, so whatever is found there later
  // came with the popup.
  EXPECT_EQ(engine_->ui().selectableAt(scene(), corner), nullptr);
  ASSERT_TRUE(press("Settings"));
  frame();
  // Mid-fade as well as after it.
  EXPECT_NE(engine_->ui().selectableAt(scene(), corner), nullptr);
  run(0.35);
  engine_->input().touchDown(0, corner);
  frame();
  // A claimed touch belongs to the UI, which is how the game is kept from taking it as its own.
  EXPECT_TRUE(engine_->input().isClaimed(0));
  engine_->input().touchUp(0, corner);
  frame();
  EXPECT_TRUE(popup().visible());  // the catcher does nothing when tapped
  ASSERT_TRUE(press("CloseSettings"));
  frame();
  EXPECT_EQ(engine_->ui().selectableAt(scene(), corner), nullptr);
}

TEST_F(SettingsTest, ConsentRowShowsOnlyWhereConsentRulesApply) {
  for (const bool applies : {true, false}) {
    SCOPED_TRACE(applies ? "consent rules apply" : "no consent rules");
    build({.consent = {.applies = applies}});
    openSettings();
    EXPECT_EQ(object("WithdrawConsent").activeInHierarchy(), applies) << applies;
    // A hidden row must also refuse the press, so the expected result is the same flag as for its
    // visibility.
    EXPECT_EQ(press("WithdrawConsent"), applies);
    // The other rows and their entries stay.
    EXPECT_TRUE(object("HapticToggle").activeInHierarchy());
    EXPECT_TRUE(object("SoundToggle").activeInHierarchy());
    TearDown();
  }
}

TEST_F(SettingsTest, ReplayRowShowsWhereTheFrontEndCanHandOverTheRecording) {
  struct CountingShare : eng::RecordingShare {
    int shared = 0;
    void share() override { ++shared; }
  } share;
  for (const bool canShare : {true, false}) {
    SCOPED_TRACE(canShare ? "a front end that shares" : "no way to share");
    // The share service goes in through the hook that build() runs before installSettings, so it
    // is already there when the rows are set up.
    build({}, [&](eng::Scene& s) {
      if (canShare) s.setSystem<eng::RecordingShare>(&share);
    });
    openSettings();
    EXPECT_EQ(object("SaveReplay").activeInHierarchy(), canShare);
    EXPECT_EQ(press("SaveReplay"), canShare);
    frame();
    EXPECT_TRUE(popup().visible()) << "the popup stays open";
    // The scene was given a plain pointer to a local object, so it is taken out again before the
    // engine goes.
    scene().setSystem<eng::RecordingShare>(nullptr);
    TearDown();
  }
  // Two passes pressed the row, but just the one with a service could share, so the total is 1.
  EXPECT_EQ(share.shared, 1);
}

TEST_F(SettingsTest, ListIsSizedForItsEntriesAndPinnedToTheTopOfItsArea) {
  // The height is 140 plus 150 for each row: 140 + 3 * 150 = 590.
  EXPECT_FLOAT_EQ(SettingsList::heightFor(0), 140.0f);
  EXPECT_FLOAT_EQ(SettingsList::heightFor(1), 290.0f);
  EXPECT_FLOAT_EQ(SettingsList::heightFor(3), 590.0f);
  build();
  eng::Object* list = object("PopUpSettings").find("Panel/Content/List");
  ASSERT_NE(list, nullptr);
  const auto* rt = list->getComponent<eng::RectTransform>();
  const auto* area = list->parentObject()->getComponent<eng::RectTransform>();
  frame();
  // Counts the active handlers over all entries instead of fixing a number, since some rows, such
  // as the consent row in this build, are hidden and must not take up height.
  int shown = 0;
  for (const auto& e : list->getComponent<SettingsList>()->m_ListElements) {
    for (const auto& h : e.get()->m_Handlers) shown += h.get()->m_IsActive ? 1 : 0;
  }
  EXPECT_FLOAT_EQ(rt->size().y, SettingsList::heightFor(shown)) << "sized for the rows shown";
  EXPECT_NEAR(rt->screenRect().top(), area->screenRect().top(), 1e-3f);
  // Every row lies inside the list.
  for (const char* row : {"Haptics", "Sound", "Rivals", "ColourSymbols", "Consent", "Replay", "ReduceMotion", "TapToHold",
                          "LargerText", "Music", "Effects"}) {
    SCOPED_TRACE(row);
    const auto r = list->find(row)->getComponent<eng::RectTransform>()->screenRect();
    // Compares the lower edges; the slack of 1e-3 absorbs float rounding.
    EXPECT_GE(r.y, rt->screenRect().y - 1e-3f) << row;
  }
}

TEST_F(SettingsTest, PanelAndRowsTakeTheThemeColours) {
  build();
  eng::Object& panel = *object("PopUpSettings").find("Panel");
  const eng::vec4 main = panel.getComponent<eng::Image>()->color();
  const eng::vec4 row = panel.find("Content/List/Haptics/Row")->getComponent<eng::Image>()->color();
  // assets/ThemeData/candy.json: #FFF7FCFF and #FF5C9EFF.
  EXPECT_NEAR(main.g, 0xF7 / 255.0f, 1e-6f);
  // Green and blue are compared because red is FF in both theme colours and could not tell them
  // apart. 5C is 92, so green is 92 / 255, about 0.36.
  EXPECT_NEAR(row.g, 0x5C / 255.0f, 1e-6f);
  EXPECT_NEAR(row.b, 0x9E / 255.0f, 1e-6f);
}

TEST_F(SettingsTest, ASecondSettingsButtonOpensTheSamePopup) {
  build();
  // Renamed because press() finds its target by name, and this button must not be mixed up with
  // the first.
  settings::buildSettingsButton(object("Canvas")).setName("MoreSettings");
  frame();
  std::vector<PopUpSettings*> popups;
  // Two buttons, one popup: a second one would compete for the same pause and the same Instance().
  scene().findComponents(popups);
  EXPECT_EQ(popups.size(), 1u);
  ASSERT_TRUE(press("MoreSettings"));
  EXPECT_TRUE(popup().visible());
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
}

TEST_F(SettingsTest, ARowWithoutAVisiblePartSaysSoWhenShownOrHidden) {
  build();
  eng::startLogCapture();
  // This toggle sits on a bare object with no ListSubElement, so there is nothing for it to show
  // or hide.
  auto& orphan = scene().create("Orphan").addComponent<SoundToggle>();
  orphan.setIsActive(false);
  // Copied before the capture stops, so the checks below do not depend on what stopping does to
  // the log.
  const std::vector<std::string> log = eng::capturedLog();
  eng::stopLogCapture();
  // The message is a complaint, not a refusal: the active flag still changed.
  EXPECT_FALSE(orphan.IsActive());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "A settingsHandler requires a listSubElement to use IsActive");
}

TEST_F(SettingsTest, ReportSaysWhetherTheGameIsPausedAndThePopupShown) {
  build();
  frame();
  nlohmann::json r = engine_->report();
  EXPECT_EQ(r["paused"], false);
  EXPECT_EQ(r["settingsVisible"], false);
  press("Settings");
  frame();
  r = engine_->report();
  EXPECT_EQ(r["paused"], true);
  EXPECT_EQ(r["settingsVisible"], true);
  // Both the popup and the consent screen pause the game; this field tells which of them is behind
  // it.
  EXPECT_EQ(r["consentScreenOpen"], false);
}

TEST_F(SettingsTest, AnEntryWhoseRowsAreAllHiddenStaysHiddenWhenShownAgain) {
  build();
  // Builds the nesting the list code relies on: an entry with a row below it, and the toggle with
  // its handler below that row.
  eng::Object& entry = scene().instantiate([](eng::Scene& s, eng::Transform* parent) -> eng::Object& {
    eng::Object& e = s.create("Entry", parent);
    eng::Object& row = s.create("Row", &e.transform());
    row.addComponent<ListSubElement>();
    eng::Object& toggle = s.create("Toggle", &row.transform());
    toggle.addComponent<eng::Toggle>();
    toggle.addComponent<SoundToggle>();
    e.addComponent<ListElement>();
    return e;
  });
  // The entry has found the SoundToggle two levels down. Without a handler the checks below would
  // prove nothing.
  ASSERT_EQ(entry.getComponent<ListElement>()->m_Handlers.size(), 1u);
  entry.setActive(false);
  entry.setActive(true);
  EXPECT_TRUE(entry.activeSelf());  // a shown row keeps its entry

  auto* handler = entry.getComponentInChildren<SoundToggle>();
  // Hides the Row object through its ListSubElement; the entry itself is switched off by hand on
  // the next step.
  handler->setIsActive(false);
  EXPECT_FALSE(entry.find("Row")->activeSelf());
  entry.setActive(false);
  entry.setActive(true);
  // Being shown makes the entry look at its handlers again, and as its single one is inactive it
  // switches itself back off.
  EXPECT_FALSE(entry.activeSelf());
}
