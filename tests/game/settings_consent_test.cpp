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
  for (const Case& c : {Case{"applies", true, true}, Case{"not-applies", true, false}, Case{"Applies", false, true},
                        Case{"", false, true}, Case{"no", false, true}}) {
    eng::ConsentConfig config;
    std::string error;
    EXPECT_EQ(eng::parseConsentMode(c.text, config, error), c.ok) << c.text;
    EXPECT_EQ(config.applies, c.applies) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

TEST(Consent, ARefusalIsStoredFlushedAndStopsAnalytics) {
  settings_test::FlushCountingStore store;
  eng::Analytics analytics("");
  {
    eng::Consent consent({.applies = true}, &store);
    consent.bindAnalytics(&analytics);
    EXPECT_FALSE(consent.hasStoredChoice());
    EXPECT_TRUE(consent.choice().analytics);
    analytics.gameStarted("1");
    consent.choose({.personalisedAds = true, .analytics = false});
    analytics.gameStarted("2");
  }
  EXPECT_EQ(store.get("consentAnalytics", -1), 0);
  EXPECT_EQ(store.get("consentAds", -1), 1);
  EXPECT_EQ(store.flushCount(), 1);
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0]["level"], "1");

  // The next program run reads the stored refusal back.
  eng::Analytics next("");
  eng::Consent again({.applies = true}, &store);
  again.bindAnalytics(&next);
  next.gameStarted("3");
  EXPECT_TRUE(next.events().empty());
  EXPECT_FALSE(again.choice().analytics);
  EXPECT_TRUE(again.choice().personalisedAds);
}

TEST(Consent, WhereRulesDoNotApplyEverythingIsAllowedAndNothingStored) {
  settings_test::FlushCountingStore store;
  store.set("consentAnalytics", 0);  // from a run where they applied
  eng::Consent consent({.applies = false}, &store);
  EXPECT_TRUE(consent.choice().analytics);
  consent.choose({.personalisedAds = false, .analytics = false});
  EXPECT_TRUE(consent.choice().personalisedAds);
  EXPECT_EQ(store.get("consentAds", -1), -1);
  EXPECT_EQ(store.flushCount(), 0);
}

TEST(Consent, TheCloseCallbackRunsOnceWhicheverWayTheScreenEnds) {
  eng::Consent consent({}, nullptr);
  int closed = 0;
  consent.openSettings([&] { ++closed; });
  EXPECT_TRUE(consent.settingsOpen());
  consent.closeSettings();
  consent.closeSettings();
  EXPECT_EQ(closed, 1);
  consent.openSettings([&] { closed += 10; });
  consent.choose({});
  EXPECT_EQ(closed, 11);
  EXPECT_FALSE(consent.settingsOpen());
  // A callback may open the screen again.
  consent.openSettings([&] { consent.openSettings(); });
  consent.closeSettings();
  EXPECT_TRUE(consent.settingsOpen());
}

TEST_F(SettingsTest, ConsentRowOpensTheConsentScreenWhichPausesUntilSaved) {
  build({.consent = {.applies = true}});
  openSettings();
  ASSERT_TRUE(press("WithdrawConsent"));
  frame();
  EXPECT_FALSE(popup().visible());
  EXPECT_TRUE(object("ConsentPanel").activeInHierarchy());
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(isOn("ConsentAds"));
  EXPECT_TRUE(isOn("ConsentAnalytics"));
  EXPECT_EQ(engine_->report()["consentScreenOpen"], true);

  ASSERT_TRUE(press("ConsentAnalytics"));
  ASSERT_TRUE(press("ConsentSave"));
  frame();
  EXPECT_FALSE(object("ConsentPanel").activeInHierarchy());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(store_.get("consentAnalytics", -1), 0);
  EXPECT_EQ(store_.get("consentAds", -1), 1);
  analytics_->gameStarted("1");
  EXPECT_TRUE(analytics_->events().empty());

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
  analytics_->gameStarted("1");
  EXPECT_TRUE(analytics_->events().empty());
}
