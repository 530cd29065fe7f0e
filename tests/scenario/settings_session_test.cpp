// The settings popup in whole-game runs: scripted presses and taps, read
// back through the report.
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using testgame::level;

namespace {

// The HUD's settings button on a 1080 x 1920 screen (pixels, origin bottom-left).
constexpr const char* kSettingsButton = "972 1540";

}  // namespace

TEST(ScenarioSettings, OpeningThePopupStopsTheRunAndClosingItGoesOn) {
  Session run({level()},
              "0.5 tap 540 600\n"
              "1.5 press Settings\n"
              "3.0 press CloseSettings\n");
  auto r = run.until(1.5);
  // Read at 1.5 s, the time of the press, so the equality check at 2.9 s fails if the player moves
  // even one step after it.
  const double x = r["playerPosition"][0];
  EXPECT_GT(x, 0.5);
  r = run.until(2.9);
  EXPECT_EQ(r["paused"], true);
  EXPECT_EQ(r["settingsVisible"], true);
  EXPECT_EQ(r["playerPosition"][0], x);
  EXPECT_EQ(r["gameStatus"], "play");
  r = run.until(4.0);
  EXPECT_EQ(r["paused"], false);
  EXPECT_EQ(r["settingsVisible"], false);
  EXPECT_GT(r["playerPosition"][0].get<double>(), x + 1.0);
}

TEST(ScenarioSettings, TapsOnTheButtonAndAroundTheOpenPopupLeaveTheCoverUp) {
  // The first tap lands on the settings button, the second beside the open popup; neither may
  // reach the cover. The tap at 2.0 hits the same point as the second with the popup closed and
  // does start the run, so it was the popup that held it back at 1.2.
  Session run({level()}, std::string("0.5 tap ") + kSettingsButton + "\n"
                         "1.2 tap 540 300\n"
                         "1.5 press CloseSettings\n"
                         "2.0 tap 540 300\n");
  auto r = run.until(1.4);
  EXPECT_EQ(r["settingsVisible"], true);
  EXPECT_EQ(r["gameStatus"], "cover");
  EXPECT_TRUE(r["haptics"].empty());  // the cover never went down
  r = run.until(2.5);
  EXPECT_EQ(r["gameStatus"], "play");
}

TEST(ScenarioSettings, HapticsSwitchedOffInThePopupSilenceTheRunAndAreStored) {
  Session run({level()},
              "0.5 press Settings\n"
              "1.0 press HapticToggle\n"
              "1.1 press CloseSettings\n"
              "1.6 tap 540 600\n");
  const auto r = run.until(2.5);
  EXPECT_EQ(r["gameStatus"], "play");
  EXPECT_TRUE(r["haptics"].empty());  // not even the cover's selection pulse
  // Nothing is stored beforehand and one press on the toggle leaves 1, so in this key 1 means the
  // pulses are off.
  EXPECT_EQ(r["stored"]["vibrate"], 1);
}

TEST(ScenarioSettings, TheConsentScreenStoresARefusalAndAStoredOneSilencesAnalytics) {
  {
    // Both consents start as given. The press on ConsentAnalytics flips only that one, and
    // ConsentSave stores the choice and closes the screen; the check at 1.25 falls between the two
    // presses, while the game is still paused.
    Session run({level()},
                "0.5 press Settings\n"
                "1.0 press WithdrawConsent\n"
                "1.2 press ConsentAnalytics\n"
                "1.3 press ConsentSave\n",
                {{"consentAds", 1}, {"consentAnalytics", 1}}, {}, false, {.applies = true});
    auto r = run.until(1.25);
    EXPECT_EQ(r["consentScreenOpen"], true);
    EXPECT_EQ(r["paused"], true);
    r = run.until(1.5);
    EXPECT_EQ(r["consentScreenOpen"], false);
    EXPECT_EQ(r["paused"], false);
    EXPECT_EQ(r["stored"]["consentAnalytics"], 0);
    EXPECT_EQ(r["stored"]["consentAds"], 1);
  }
  // The session above removed its folder when its block ended, so the refusal is preset here
  // instead of carried over.
  Session next({level()}, "", {{"consentAnalytics", 0}}, {}, false, {.applies = true});
  EXPECT_TRUE(next.until(1.0)["analytics"].empty());
}

TEST(ScenarioSettings, WhereConsentAppliesTheFirstStartAsksBeforeTheRunAndAnalytics) {
  Session run({level()},
              "0.3 key SPACE down\n"
              "0.35 key SPACE up\n"
              "0.5 tap 540 200\n"  // below the question's panel
              "1.0 press ConsentAnalytics\n"
              "1.1 press ConsentSave\n"
              "1.5 tap 540 900\n",
              {}, {}, false, {.applies = true});
  auto r = run.until(0.9);
  EXPECT_EQ(r["consentScreenOpen"], true);
  EXPECT_EQ(r["gameStatus"], "cover") << "neither Space nor a tap starts the run under the question";
  EXPECT_TRUE(r["analytics"].empty());
  r = run.until(2.5);
  EXPECT_EQ(r["consentScreenOpen"], false);
  EXPECT_EQ(r["gameStatus"], "play");
  EXPECT_EQ(r["stored"]["consentAnalytics"], 1);
  // Ads was not pressed, so saving stores it as refused: an untouched switch is written as 0, not
  // left out.
  EXPECT_EQ(r["stored"]["consentAds"], 0);
  ASSERT_FALSE(r["analytics"].empty()) << "the level's start is reported once allowed";
  EXPECT_EQ(r["analytics"][0]["event"], "game started");
}
