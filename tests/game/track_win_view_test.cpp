/*
 * Checks the win screen's buttons, texts and payouts against a demonstration ad service that has a
 * video always, never, or after a loading time. A helper starts a run, writes the coins and
 * multiplier into the shared game state, sets the win status and shows the screen; the tests then
 * press buttons by name and let time pass. That shared state is where results are read: the wallet
 * for what was paid, the loop level for whether the game went on.
 */
#include <string>

#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/names.h"
#include "game/interface/RVLoadingSprite.h"
#include "game/interface/WinView.h"
#include "tests/game/track_fixture.h"

using track::Loaded;
using track::part;

namespace {

eng::AdsConfig adsMode(eng::RewardedMode mode, double loadSeconds = 3.0) {
  eng::AdsConfig c;
  c.mode = mode;
  c.loadSeconds = loadSeconds;
  return c;
}

// The order of the members matters: the game and the view are references into `l`, which therefore
// has to be built first and destroyed last.
struct WinScreen {
  Loaded l;
  testgame::Game& g;
  WinView& view;

  // The win screen up with `levelCoins` collected, multiplier `m` and
  // `wallet` coins, `after` seconds into the run.
  WinScreen(eng::AdsConfig ads, int levelCoins, float m, int wallet, double after = 0.0)
      : l("", 200.0f, ads), g(l.g), view(part<WinView>(l.g, "WinView")) {
    g.tapToStart();
    // Gives a video that needs loading time the chance to be ready before the screen comes up.
    g.run(after);
    // The coins, multiplier and wallet are written before showWin, so that the screen comes up
    // with these numbers and not those of the run.
    global::levelCollectedCoins() = levelCoins;
    global::coinMultiplicator() = m;
    global::coins() = wallet;
    global::gameStatus() = status::win;
    g.hud().showWin();
    g.run(0.5);
  }
  bool press(const char* name) { return g.engine->ui().press(g.scene(), name); }
  eng::Ads& ads() { return *g.scene().system<eng::Ads>(); }
  bool shown(const eng::Ref<eng::Button>& b) { return b.get()->object().activeInHierarchy(); }
  // Separate from being shown: while a video plays, a button can be visible and still refuse a
  // press.
  bool interactable(const eng::Ref<eng::Button>& b) { return b.get()->interactable; }
  std::string coins() { return view.CoinQuantity.get()->text(); }
};

}  // namespace

TEST(TrackWinView, AWatchedVideoPaysTheMultipliedCoinsAndGoesOn) {
  const struct {
    float m;
    int levelCoins;
    const char *shows, *paid;
    // The wallet already holds the level's coins, so the gain is just the extra. 7 * 1.5 = 10.5 is
    // cut to 10, and 10 - 7 adds 3. A multiplier of 0 counts as 1 and adds nothing.
    int gain;
  } cases[] = {{3.0f, 25, "X3", "75", 50}, {1.5f, 7, "X1.5", "10", 3}, {0.0f, 12, "X1", "12", 0}, {2.5f, 0, "X2.5", "0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelCoins << " coins x " << c.m);
    WinScreen w(adsMode(eng::RewardedMode::Always), c.levelCoins, c.m, 200);
    EXPECT_EQ(w.coins(), std::to_string(c.levelCoins));
    EXPECT_EQ(w.view.MultiplyQuantity.get()->text(), c.shows);
    EXPECT_TRUE(w.shown(w.view.RVButton));
    EXPECT_TRUE(w.shown(w.view.FSButton));
    EXPECT_FALSE(w.view.NoRVButton.get()->activeInHierarchy());
    const int level = global::currentLevel();
    ASSERT_TRUE(w.press("RVButton"));
    EXPECT_TRUE(w.ads().rewardedOpen());
    EXPECT_EQ(w.ads().rewardedPlacement(), "EndGameMultiply");
    EXPECT_FALSE(w.interactable(w.view.FSButton));
    EXPECT_FALSE(w.press("Next")) << "nothing goes on while the video plays";
    w.g.run(5.1);  // the demonstration video runs to its end
    EXPECT_FALSE(w.ads().rewardedOpen());
    EXPECT_EQ(w.coins(), c.paid) << c.m << " x " << c.levelCoins;
    EXPECT_EQ(global::coins(), 200 + c.gain);
    EXPECT_EQ(global::currentLevel(), level) << "the pop plays first";
    // The loop level starts at 1 and becomes 2 without Next being pressed, once the pop has had
    // about a second.
    w.g.run(1.1);
    EXPECT_EQ(global::loopLevel(), 2) << "then the next level";
    // Going on to the next level must not pay the gain a second time.
    EXPECT_EQ(global::coins(), 200 + c.gain);
  }
}

TEST(TrackWinView, AVideoClosedEarlyChangesNothingAndGivesTheButtonsBack) {
  WinScreen w(adsMode(eng::RewardedMode::Always), 25, 3.0f, 200);
  ASSERT_TRUE(w.press("RVButton"));
  // Well before the end of a video that takes about 5 s.
  w.g.run(2.0);
  ASSERT_TRUE(w.press("AdClose"));
  w.g.frame();
  EXPECT_FALSE(w.ads().rewardedOpen());
  EXPECT_EQ(global::coins(), 200);
  EXPECT_EQ(w.coins(), "25");
  EXPECT_TRUE(w.interactable(w.view.FSButton));
  EXPECT_TRUE(w.interactable(w.view.RVButton));
  // Longer than the second or so after which a fully watched video goes on, so a delayed move to
  // the next level would be noticed.
  w.g.run(3.0);
  EXPECT_EQ(global::loopLevel(), 1) << "still on the win screen";
  EXPECT_EQ(global::gameStatus(), status::win);
  bool closedEarly = false;
  for (const auto& e : w.ads().events()) closedEarly = closedEarly || e.kind == "rewarded closed early";
  EXPECT_TRUE(closedEarly);
  ASSERT_TRUE(w.press("Next"));
  EXPECT_EQ(global::loopLevel(), 2);
}

TEST(TrackWinView, WithoutAVideoOnlyNextShows) {
  WinScreen w(adsMode(eng::RewardedMode::Never), 25, 3.0f, 200);
  EXPECT_FALSE(w.shown(w.view.RVButton));
  EXPECT_FALSE(w.shown(w.view.FSButton));
  EXPECT_TRUE(w.view.NoRVButton.get()->activeInHierarchy());
  // Calls the handler directly, as the hidden button cannot be pressed: even then no video opens
  // and nothing is paid.
  w.view.OnRVClicked();
  EXPECT_FALSE(w.ads().rewardedOpen());
  EXPECT_EQ(global::coins(), 200);
  ASSERT_TRUE(w.press("Next"));
  EXPECT_EQ(global::loopLevel(), 2);
}

TEST(TrackWinView, TheVideoButtonSpinsWhileNoVideoIsReadyAndListensOnce) {
  // The first video takes 2 s to load and the run lasts 2 s before the win screen, so it is ready
  // when the button is pressed below.
  WinScreen w(adsMode(eng::RewardedMode::After, 2.0), 25, 3.0f, 200, 2.0);
  auto& spinner = part<RVLoadingSprite>(w.g, "RVButton");
  eng::Image& icon = *spinner.DefaultImage.get();
  // Kept for the end of the test, when the loading picture has to give way to the button's own.
  const eng::ImageShape own = icon.shape;
  ASSERT_TRUE(w.shown(w.view.RVButton));
  ASSERT_TRUE(w.press("RVButton"));
  w.g.run(0.5);
  ASSERT_TRUE(w.press("AdClose"));  // the next video loads 2 s from now
  w.g.run(0.5);
  EXPECT_EQ(icon.shape, spinner.LoadingSprite);
  const eng::quat before = icon.transform().localRotation();
  w.g.run(0.1);
  EXPECT_FALSE(eng::approxEqual(icon.transform().localRotation(), before)) << "it spins";
  // A click while it waits shows no video and adds no second listener.
  ASSERT_TRUE(w.press("RVButton"));
  EXPECT_FALSE(w.ads().rewardedOpen());
  w.g.run(0.3);
  // The first wait and the click during it share one subscription; two would report the same
  // loaded video twice.
  EXPECT_EQ(w.ads().subscriberCount(), 1u);
  // 0.5 + 0.1 + 0.3 + 1.2 = 2.1 s since the close, just past the 2 s of loading.
  w.g.run(1.2);
  EXPECT_TRUE(w.ads().rewardedAvailable());
  EXPECT_EQ(icon.shape, own);
  // The icon must also be turned upright again, and not stay at the angle where the spinning
  // stopped.
  EXPECT_TRUE(eng::approxEqual(icon.transform().localRotation(), eng::quat(1, 0, 0, 0)));
  EXPECT_TRUE(w.interactable(w.view.RVButton));
  EXPECT_EQ(w.ads().subscriberCount(), 0u) << "the loaded notice ends the wait";
}
