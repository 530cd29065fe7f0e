/*
 * Follows a consent answer from the moment it is given to what it permits, first on eng::Consent
 * alone and then in a game with the consent screen. choose() writes the answer to the keys
 * consentAds and consentAnalytics, and a later Consent on the same store reads it back, so a
 * restart is played by building a second one. A bound Analytics records or drops events by the
 * current choice. In the game tests the open screen also stops time, and ConsentSave turns its
 * boxes into the answer.
 */
#include <gtest/gtest.h>

#include "engine/services/analytics.h"
#include "engine/services/consent.h"
#include "game/content/settings/consent_screen.h"
#include "settings_fixture.h"

TEST(Consent, ParsesTheCommandLineModes) {
  struct Case {
    const char* text;
    bool ok;
    bool applies;
  };
  // The words must match exactly, so a capital A is refused. The config starts out as true, which
  // makes "not-applies" the one row that changes it and lets the failed rows show that it was left
  // alone.
  for (const Case& c : {Case{"applies", true, true}, Case{"not-applies", true, false}, Case{"Applies", false, true},
                        Case{"", false, true}, Case{"no", false, true}}) {
    eng::ConsentConfig config{.applies = true};  // a failed parse leaves it as it was
    std::string error;
    EXPECT_EQ(eng::parseConsentMode(c.text, config, error), c.ok) << c.text;
    EXPECT_EQ(config.applies, c.applies) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

TEST(Consent, NothingIsCollectedBeforeAnAnswerAndTheAnswerIsStoredAtOnce) {
  settings_test::FlushCountingStore store;
  eng::Analytics analytics("");
  {
    eng::Consent consent({.applies = true}, &store);
    consent.bindAnalytics(&analytics);
    EXPECT_TRUE(consent.needsAsking());
    EXPECT_FALSE(consent.choice().analytics);
    EXPECT_FALSE(consent.choice().personalisedAds);
    analytics.gameStarted("1");  // before any answer: dropped
    consent.choose({.personalisedAds = false, .analytics = true});
    EXPECT_FALSE(consent.needsAsking());
    analytics.gameStarted("2");
  }
  EXPECT_EQ(store.get("consentAnalytics", -1), 1);
  EXPECT_EQ(store.get("consentAds", -1), 0);
  // Both keys are written before a single flush, so one answer costs one write.
  EXPECT_EQ(store.flushCount(), 1);
  // The event for level 1 was dropped for good, not held back and sent once consent came.
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0]["level"], "2");

  // The next program run reads the answer back and does not ask again; a
  // later refusal stops the events.
  eng::Analytics next("");
  eng::Consent again({.applies = true}, &store);
  again.bindAnalytics(&next);
  EXPECT_FALSE(again.needsAsking());
  next.gameStarted("3");
  again.choose({.personalisedAds = false, .analytics = false});
  next.gameStarted("4");
  ASSERT_EQ(next.events().size(), 1u);
  EXPECT_EQ(next.events()[0]["level"], "3");
  EXPECT_FALSE(eng::Consent({.applies = true}, &store).needsAsking()) << "a refusal is an answer";
}

TEST(Consent, OnlyAStoredOneIsConsent) {
  struct Case {
    int stored;  // -1: no key
    bool allowed;
  };
  // Anything but exactly 1 is a refusal, so a damaged value such as 2 or -7 cannot grant consent.
  // In the -1 row the ads key exists without the analytics key, and the gap counts as a refusal
  // too.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-7, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    settings_test::FlushCountingStore store;
    store.set("consentAds", 1);  // an answer was given
    if (c.stored != -1) store.set("consentAnalytics", c.stored);
    EXPECT_EQ(eng::Consent({.applies = true}, &store).choice().analytics, c.allowed);
  }
}

TEST(Consent, WhereRulesDoNotApplyEverythingIsAllowedAndNothingStored) {
  settings_test::FlushCountingStore store;
  store.set("consentAnalytics", 0);  // from a run where they applied
  // With applies = false the stored 0 is not looked at, and choose() below neither changes the
  // permission nor touches the store.
  eng::Consent consent({.applies = false}, &store);
  EXPECT_TRUE(consent.choice().analytics);
  consent.choose({.personalisedAds = false, .analytics = false});
  EXPECT_TRUE(consent.choice().personalisedAds);
  EXPECT_EQ(store.get("consentAds", -1), -1);
  EXPECT_EQ(store.flushCount(), 0);
}

TEST(Consent, TheCloseCallbackRunsOnceWhicheverWayTheScreenEnds) {
  // A Consent without a store must work as well: the callbacks below need none.
  eng::Consent consent({}, nullptr);
  int closed = 0;
  consent.openSettings([&] { ++closed; });
  EXPECT_TRUE(consent.settingsOpen());
  consent.closeSettings();
  consent.closeSettings();
  EXPECT_EQ(closed, 1);
  // Adds 10 where the first callback added 1, to tell them apart: 1 + 10 = 11, while a first
  // callback that was still registered would give 12.
  consent.openSettings([&] { closed += 10; });
  consent.choose({});
  EXPECT_EQ(closed, 11);
  EXPECT_FALSE(consent.settingsOpen());
  // A callback may open the screen again.
  consent.openSettings([&] { consent.openSettings(); });
  // The callback reopens the screen from inside this call. It stays open only if closing has
  // finished its own bookkeeping before it runs the callback.
  consent.closeSettings();
  EXPECT_TRUE(consent.settingsOpen());
}

TEST_F(SettingsTest, TheFirstStartAsksFirstWithBothBoxesUntickedAndSavingThemIsARefusal) {
  build({.consent = {.applies = true}});
  frame();
  EXPECT_TRUE(object("ConsentPanel").activeInHierarchy());
  EXPECT_FALSE(isOn("ConsentAds"));
  EXPECT_FALSE(isOn("ConsentAnalytics"));
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(engine_->report()["consentScreenOpen"], true);
  analytics_->gameStarted("1");
  EXPECT_TRUE(analytics_->events().empty()) << "nothing is collected before the answer";

  ASSERT_TRUE(press("ConsentSave"));
  frame();
  EXPECT_FALSE(object("ConsentPanel").activeInHierarchy());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  // Zeros, not missing keys: they are what keeps the next start from asking again.
  EXPECT_EQ(store_.get("consentAds", -1), 0);
  EXPECT_EQ(store_.get("consentAnalytics", -1), 0);

  build({.consent = {.applies = true}});  // the next start, on the same store
  frame();
  EXPECT_FALSE(object("ConsentPanel").activeInHierarchy()) << "a refusal is not asked again";
  // Without the two keys the store looks like a first start again, so only applies = false can be
  // what keeps the screen away below.
  store_.remove("consentAds");
  store_.remove("consentAnalytics");
  build({.consent = {.applies = false}});
  frame();
  EXPECT_FALSE(object("ConsentPanel").activeInHierarchy()) << "where the rules do not apply nobody is asked";
}

TEST_F(SettingsTest, ConsentRowOpensTheConsentScreenWhichPausesUntilSaved) {
  store_.set("consentAds", 1);  // accepted at an earlier start
  store_.set("consentAnalytics", 1);
  build({.consent = {.applies = true}});
  openSettings();
  ASSERT_TRUE(press("WithdrawConsent"));
  frame();
  EXPECT_FALSE(popup().visible());
  EXPECT_TRUE(object("ConsentPanel").activeInHierarchy());
  // The popup is gone but time still stands: the pause now lasts until the consent screen is
  // saved.
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(isOn("ConsentAds"));
  EXPECT_TRUE(isOn("ConsentAnalytics"));
  EXPECT_EQ(engine_->report()["consentScreenOpen"], true);

  // This unticks the box; the checks on the store come after ConsentSave, which commits it.
  ASSERT_TRUE(press("ConsentAnalytics"));
  ASSERT_TRUE(press("ConsentSave"));
  frame();
  EXPECT_FALSE(object("ConsentPanel").activeInHierarchy());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(store_.get("consentAnalytics", -1), 0);
  EXPECT_EQ(store_.get("consentAds", -1), 1);
  // Analytics was allowed until now and may have recorded events already, so the count is compared
  // instead of expecting an empty list.
  const std::size_t before = analytics_->events().size();
  analytics_->gameStarted("1");
  EXPECT_EQ(analytics_->events().size(), before) << "withdrawn: nothing more is collected";

  // Reopened, the screen shows what was chosen.
  openSettings();
  ASSERT_TRUE(press("WithdrawConsent"));
  frame();
  EXPECT_FALSE(isOn("ConsentAnalytics"));
  EXPECT_TRUE(isOn("ConsentAds"));
}

TEST_F(SettingsTest, AStoredRefusalGatesAnalyticsFromTheFirstFrame) {
  store_.set("consentAnalytics", 0);
  build({.consent = {.applies = true}});
  frame();
  // The stored 0 must have reached Analytics during start-up, since nobody answers a screen in
  // this test.
  analytics_->gameStarted("1");
  EXPECT_TRUE(analytics_->events().empty());
}
