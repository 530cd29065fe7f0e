// The autopilot is switched by P, says so on the HUD and in the report, and
// when off it leaves the screen alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/services/ads.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "game/autopilot/autopilot.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"

namespace {

struct PilotGame {
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in{engine.scene()};  // the test reads the game between frames
  autopilot* pilot = nullptr;

  PilotGame() {
    tresses::GameSetup setup;
    setup.game.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels/01_first_steps.json";
    std::string error;
    EXPECT_TRUE(tresses::assembleGame(engine, setup, error)) << error;
    pilot = engine.scene().findComponent<autopilot>();
  }

  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) engine.frame(1.0 / 60.0);
  }
  void pressP() {
    engine.input().pressKey(eng::Key::P);
    engine.frame(1.0 / 60.0);
    engine.input().releaseKey(eng::Key::P);
  }
  bool labelShown() {
    engine.scene().drawGUI();
    const eng::Gui& gui = engine.ui().gui();
    for (std::size_t i = 0; i < gui.labelCount(); ++i) {
      if (gui.labelText(i) == "AUTOPILOT") return true;
    }
    return false;
  }
};

}  // namespace

TEST(AutopilotSwitch, PStartsItPlayingAndStopsItLettingGo) {
  PilotGame game;
  game.run(2.0);
  EXPECT_EQ(global::gameStatus().str(), "cover") << "nothing touched the screen";
  EXPECT_EQ(game.engine.report()["autopilot"], false);
  EXPECT_FALSE(game.labelShown());

  game.pressP();
  game.run(3.0);
  EXPECT_EQ(global::gameStatus().str(), "play");
  EXPECT_EQ(game.engine.report()["autopilot"], true);
  EXPECT_TRUE(game.labelShown());
  EXPECT_EQ(game.engine.input().touchCount(), 1) << "its steering finger rests on the screen";

  // An advert covers the screen, label and all, until it closes (a video: an
  // interstitial is dropped as soon as it finds a run in play).
  auto* ads = game.engine.scene().system<eng::Ads>();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->showRewarded("EndGameMultiply", {}));
  game.run(0.1);
  EXPECT_FALSE(game.labelShown());
  game.run(6.0);
  ASSERT_FALSE(ads->rewardedOpen());
  EXPECT_TRUE(game.labelShown());

  game.pressP();
  game.run(0.1);
  EXPECT_EQ(game.engine.input().touchCount(), 0);
  EXPECT_EQ(game.engine.report()["autopilot"], false);
  EXPECT_FALSE(game.labelShown());
}
