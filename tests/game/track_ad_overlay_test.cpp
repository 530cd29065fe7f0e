/*
 * Starts adverts through the ads service of a loaded level and checks what the overlay makes of
 * them: its label and countdown, what a touch lands on, and how an advert ends. The service holds
 * the advert's state and the overlay follows it frame by frame, so the tests advance a frame
 * before they look at the panel. The outcome comes back through the callback given when the advert
 * was started.
 */
#include "engine/services/ads.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/interface/ad_overlay.h"
#include "game/interface/ui.h"
#include "tests/game/track_fixture.h"

using track::Loaded;
using track::part;

namespace {

// Videos always ready, interstitials from the first second.
eng::AdsConfig always() {
  eng::AdsConfig c;
  c.mode = eng::RewardedMode::Always;
  c.interstitialGrace = 0.0;
  return c;
}

// The level must stay the first member: members are built in the order they are declared, and the
// references below it point into the loaded game. Each test or case makes its own, so no advert
// carries over.
struct Overlay {
  Loaded l{"", 200.0f, always()};
  testgame::Game& g = l.g;
  adOverlay& overlay = part<adOverlay>(l.g, "AdCanvas");
  eng::Ads& ads = *l.g.scene().system<eng::Ads>();

  bool shown() { return overlay.panel.get()->activeInHierarchy(); }
  std::string countdown() { return overlay.countdownText.get()->text(); }
  bool press(const char* name) { return g.engine->ui().press(g.scene(), name); }
};

}  // namespace

TEST(TrackAdOverlay, ARewardedVideoCountsDownAndIsWatchedAtTheEnd) {
  Overlay o;
  EXPECT_FALSE(o.shown());
  bool result = false, called = false;
  ASSERT_TRUE(o.ads.showRewarded("EndGameMultiply", [&](bool ok) { result = ok, called = true; }));
  o.g.frame();
  EXPECT_TRUE(o.shown());
  EXPECT_EQ(o.overlay.kindText.get()->text(), "REWARDED VIDEO");
  // The seconds left are shown rounded up: one frame in, just under 5 still reads 5, and after 2.5
  // s more, just under 2.5 reads 3.
  EXPECT_EQ(o.countdown(), "REWARD IN 5");
  o.g.run(2.5);
  EXPECT_EQ(o.countdown(), "REWARD IN 3");
  EXPECT_FALSE(called);
  // The settings button in the corner, or anything else: a touch lands on the advert.
  for (eng::vec2 at : {eng::vec2(540, 960), eng::vec2(80, 1700), eng::vec2(1000, 300)}) {
    eng::Selectable* hit = o.g.engine->ui().selectableAt(o.g.scene(), at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->object().name() == "AdBlocker" || hit->object().name() == "AdClose") << hit->object().name();
  }
  // With the frame and the 2.5 s above this makes a little over 5.1 s, just past the five-second
  // countdown.
  o.g.run(2.6);
  EXPECT_TRUE(called);
  EXPECT_TRUE(result);
  EXPECT_FALSE(o.shown());
}

TEST(TrackAdOverlay, ClosingAVideoEarlyFailsItsReward) {
  Overlay o;
  // The result starts as true so that only a callback that reports false can satisfy the check
  // below.
  bool result = true, called = false;
  ASSERT_TRUE(o.ads.showRewarded("EndGameMultiply", [&](bool ok) { result = ok, called = true; }));
  o.g.run(1.0);
  ASSERT_TRUE(o.press("AdClose"));
  EXPECT_TRUE(called);
  EXPECT_FALSE(result);
  // The callback has already run during the press, but the panel is looked at only after another
  // frame.
  o.g.frame();
  EXPECT_FALSE(o.shown());
}

TEST(TrackAdOverlay, AnInterstitialClosesItselfOrAtTheCloseButton) {
  for (bool closeEarly : {false, true}) {
    SCOPED_TRACE(closeEarly ? "closed early" : "runs to its end");
    Overlay o;
    int completed = 0;
    // The conditions are skipped because this test is about how the advert closes, not about when
    // one may come up.
    ASSERT_TRUE(o.ads.showInterstitial([&] { ++completed; }, /*ignoreConditions=*/true));
    o.g.frame();
    EXPECT_TRUE(o.shown());
    EXPECT_EQ(o.overlay.kindText.get()->text(), "ADVERT");
    if (closeEarly) {
      o.g.run(0.5);
      ASSERT_TRUE(o.press("AdClose"));
    } else {
      // Together with the frame above, 2.9 s leaves the advert just short of its three-second end;
      // the further 0.2 s carries it past.
      o.g.run(2.9);
      EXPECT_TRUE(o.ads.interstitialOpen());
      o.g.run(0.2);
    }
    EXPECT_FALSE(o.ads.interstitialOpen()) << closeEarly;
    EXPECT_EQ(completed, 1);
    o.g.frame();
    EXPECT_FALSE(o.shown());
  }
}

// The end screens ask for an interstitial; one that comes up after a new run
// began (its delayed call outliving a reload) asks for none.
TEST(TrackAdOverlay, AnInterstitialComesOnlyWithAnEndScreen) {
  // The status decides, not the screen: a win or lose screen asked for while the status is play or
  // cover brings no advert, and the same screens under win or die do.
  const struct {
    std::string_view status;
    bool win;
    bool advert;
  } cases[] = {{status::die, false, true}, {status::win, true, true}, {status::play, false, false},
               {status::play, true, false}, {status::cover, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.win ? "win" : "lose") << " screen in " << c.status);
    Overlay o;
    global::gameStatus() = c.status;
    if (c.win) {
      o.g.hud().showWin();
    } else {
      o.g.hud().showLose();
    }
    o.g.frame();
    EXPECT_EQ(o.ads.interstitialOpen(), c.advert);
    EXPECT_EQ(o.shown(), c.advert);
  }
}

// An interstitial still up when a run is in play (Retry pressed by name past
// it, a level reload) goes at once, unfinished, and leaves the screen to the run.
TEST(TrackAdOverlay, AnInterstitialUpWhenARunPlaysIsDroppedUnfinished) {
  Overlay o;
  // This call does not skip the conditions, so the run has to be over before the advert is asked
  // for.
  global::gameStatus() = status::die;
  int completed = 0;
  ASSERT_TRUE(o.ads.showInterstitial([&] { ++completed; }));
  o.g.frame();
  ASSERT_TRUE(o.shown());
  global::gameStatus() = status::play;
  o.g.frame();
  EXPECT_FALSE(o.ads.interstitialOpen());
  EXPECT_FALSE(o.shown());
  // A dropped advert never reports completion, unlike one that runs out or is closed by its
  // button; the event log below records the difference.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(o.ads.events().back().kind, "interstitial dropped");
  EXPECT_EQ(o.g.engine->ui().selectableAt(o.g.scene(), {540, 960}), nullptr) << "nothing catches her touches";
}
