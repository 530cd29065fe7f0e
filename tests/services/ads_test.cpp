/*
 * Drives eng::Ads by hand: update() is given the clock and the tests close the ads themselves, so
 * timing is checked to a tenth of a second without waiting. Interstitials must keep 30 seconds
 * from the start and from each other unless the caller ignores the gap. Rewarded videos become
 * available according to the configured mode, tell subscribers when they load, and report through
 * a callback whether they were watched to the end. Refusals and drops are read back from events().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/ads.h"

TEST(Ads, InterstitialConditions) {
  struct Case {
    double lastShownAt;  // < 0: none yet
    double askAt;
    bool ignore;
    bool shown;
  };
  // Both sides of the 30 second limit: without an earlier ad, 29.9 is refused and 30.0 shown;
  // after one at 31, 60.9 is 29.9 later and refused, 61.0 is shown. With ignore set, an ad may
  // come after 5 seconds, or 9 after the last.
  const Case cases[] = {
      {-1, 0.0, false, false},  {-1, 29.9, false, false}, {-1, 30.0, false, true},
      {-1, 5.0, true, true},    {31, 60.9, false, false}, {31, 61.0, false, true},
      {31, 40.0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "last " << c.lastShownAt << " ask " << c.askAt << " ignore " << c.ignore);
    eng::Ads ads;
    // The earlier ad has to pass the opening wait itself, which is why the table uses 31 and not a
    // smaller time.
    if (c.lastShownAt >= 0) {
      ads.update(c.lastShownAt);
      ASSERT_TRUE(ads.showInterstitial());
      ads.closeInterstitial();
    }
    ads.update(c.askAt);
    int completions = 0;
    EXPECT_EQ(ads.showInterstitial([&] { ++completions; }, c.ignore), c.shown);
    // A refused interstitial completes at once; a shown one when closed.
    EXPECT_EQ(completions, c.shown ? 0 : 1);
    // Called after a refusal too, when nothing is open: the count must stay at 1 and not reach 2.
    ads.closeInterstitial();
    EXPECT_EQ(completions, 1);
  }
}

// A dropped interstitial is gone without completing; it still counts for the
// gap, and a drop with none open changes nothing.
TEST(Ads, ADroppedInterstitialClosesWithoutCompleting) {
  eng::Ads ads;
  // Past the opening 30 seconds, so the ad is shown.
  ads.update(40.0);
  int completions = 0;
  ASSERT_TRUE(ads.showInterstitial([&] { ++completions; }));
  ads.dropInterstitial();
  EXPECT_FALSE(ads.interstitialOpen());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ads.events().back().kind, "interstitial dropped");
  // The drop and the close that follow find nothing open; an unchanged count shows that they are
  // not even noted.
  const std::size_t noted = ads.events().size();
  ads.dropInterstitial();
  ads.closeInterstitial();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ads.events().size(), noted);
  // Ten seconds after the ad shown at 40. The refusal shows that dropping it did not give the gap
  // back.
  ads.update(50.0);
  EXPECT_FALSE(ads.showInterstitial());
  EXPECT_EQ(ads.events().back().detail, "too soon after the last one");
}

TEST(Ads, BannerShowHide) {
  eng::Ads ads;
  ads.showBanner();
  ads.showBanner();
  EXPECT_TRUE(ads.bannerVisible());
  ads.hideBanner();
  EXPECT_FALSE(ads.bannerVisible());
  ASSERT_EQ(ads.events().size(), 2u);  // repeated shows are one event
}

TEST(Ads, RewardedLoadsAfterDelayNotifiesAndReloadsAfterEachShow) {
  eng::AdsConfig config;
  config.mode = eng::RewardedMode::After;
  config.loadSeconds = 2.0;
  eng::Ads ads(config);
  std::vector<bool> notified;
  const auto token = ads.subscribeLoaded([&](bool ok) { notified.push_back(ok); });

  ads.update(1.9);
  EXPECT_FALSE(ads.rewardedAvailable());
  std::vector<bool> results;
  // A refused show answers through the callback at once, with false, so the caller need not handle
  // refusal separately.
  EXPECT_FALSE(ads.showRewarded("EndGameMultiply", [&](bool ok) { results.push_back(ok); }));
  EXPECT_EQ(results, std::vector<bool>{false});

  ads.update(2.0);
  EXPECT_TRUE(ads.rewardedAvailable());
  EXPECT_EQ(notified, std::vector<bool>{true});
  ads.update(2.5);  // no second notification while ready
  EXPECT_EQ(notified.size(), 1u);

  EXPECT_TRUE(ads.showRewarded("EndGameMultiply", [&](bool ok) { results.push_back(ok); }));
  EXPECT_TRUE(ads.rewardedOpen());
  EXPECT_EQ(ads.rewardedPlacement(), "EndGameMultiply");
  EXPECT_FALSE(ads.rewardedAvailable());
  ads.finishRewarded(false);  // closed early
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  // The next load is counted from 2.5, when the video was shown and closed, and not from 2.0, when
  // the first one was ready: 4.4 is 1.9 seconds on, 4.5 is the full 2.
  ads.update(4.4);
  EXPECT_FALSE(ads.rewardedAvailable());
  ads.update(4.5);
  EXPECT_TRUE(ads.rewardedAvailable());
  EXPECT_EQ(notified.size(), 2u);

  // Taken out while a video is ready, so the next load is the first one it must not hear of.
  ads.unsubscribeLoaded(token);
  ads.showRewarded("EndGameMultiply", [&](bool ok) { results.push_back(ok); });
  ads.finishRewarded(true);
  EXPECT_EQ(results.back(), true);
  // A load begun at 4.5 is due at 6.5, so by now a subscriber still on the list would have been
  // told a third time.
  ads.update(10.0);
  EXPECT_EQ(notified.size(), 2u);
}

TEST(Ads, ModesAlwaysAndNever) {
  eng::AdsConfig always;
  always.mode = eng::RewardedMode::Always;
  eng::Ads a(always);
  a.update(0.0);
  EXPECT_TRUE(a.rewardedAvailable());
  // An empty callback is passed, so finishing must also work with no one to tell.
  a.showRewarded("p", {});
  a.finishRewarded(true);
  // The clock has not moved since the show: in this mode the next video needs no loading time.
  a.update(0.0);
  EXPECT_TRUE(a.rewardedAvailable());

  eng::AdsConfig never;
  never.mode = eng::RewardedMode::Never;
  eng::Ads n(never);
  n.update(1e6);
  EXPECT_FALSE(n.rewardedAvailable());
}

TEST(Ads, SubscriberMayUnsubscribeItselfInsideTheNotification) {
  eng::AdsConfig config;
  config.mode = eng::RewardedMode::Always;
  eng::Ads ads(config);
  int calls = 0;
  eng::Ads::Token self = 0;
  // The token is known only once subscribeLoaded returns, so the lambda captures self by reference
  // and reads it when called. That relies on no notification arriving during the subscription.
  self = ads.subscribeLoaded([&](bool) {
    ++calls;
    ads.unsubscribeLoaded(self);
  });
  int other = 0;
  ads.subscribeLoaded([&](bool) { ++other; });
  ads.update(0.1);
  EXPECT_EQ(calls, 1);
  // The list shrinks while it is being walked; the subscriber after the removed one must still get
  // its call.
  EXPECT_EQ(other, 1);
  EXPECT_EQ(ads.subscriberCount(), 1u);
}

TEST(Ads, ParsesModes) {
  struct Case {
    const char* text;
    bool ok;
    eng::RewardedMode mode;
    double seconds;
  };
  // The first two modes name no time and are expected to leave a fresh config at 3 seconds. An
  // empty, negative or trailing-text number is refused, as is an unknown word.
  const Case cases[] = {
      {"always", true, eng::RewardedMode::Always, 3},  {"never", true, eng::RewardedMode::Never, 3},
      {"after=0", true, eng::RewardedMode::After, 0},  {"after=2.5", true, eng::RewardedMode::After, 2.5},
      {"after=", false, {}, 0},                        {"after=-1", false, {}, 0},
      {"after=2s", false, {}, 0},                      {"sometimes", false, {}, 0},
  };
  for (const Case& c : cases) {
    eng::AdsConfig config;
    std::string error;
    EXPECT_EQ(eng::parseRewardedMode(c.text, config, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(config.mode, c.mode) << c.text;
      EXPECT_DOUBLE_EQ(config.loadSeconds, c.seconds) << c.text;
    } else {
      // The message has to quote the text that was refused.
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
  }
}
