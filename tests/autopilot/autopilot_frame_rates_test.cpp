// The computer player wins whatever frame rate it is given, and from
// whatever state the last level left behind: a level played again in the
// same game starts with her hair coloured and the finger's learnt response
// from the run before.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/global.h"
#include "game/session/assemble_game.h"
#include "game/session/level_trial.h"
#include "game/session/proven_level.h"
#include "tests/support/piece_kinds.h"

namespace {

constexpr double kFrameRates[] = {30.0, 60.0, 144.0};

struct BackToBack {
  int wins = 0;
  int losses = 0;
};

// Plays the level file over and over in one game until `wins` wins or a loss.
BackToBack playAgainAndAgain(const std::string& levelFile, int wins, double fps) {
  BackToBack out;
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in{engine.scene()};  // the test reads the game between frames
  tresses::GameSetup setup;
  setup.game.levelsPath = levelFile;
  setup.autopilot = true;
  std::string error;
  EXPECT_TRUE(tresses::assembleGame(engine, setup, error)) << error;
  std::string before;
  for (double t = 0.0; t < 90.0 * wins && out.wins < wins && out.losses == 0; t += 1.0 / fps) {
    engine.frame(1.0 / fps);
    const std::string now = global::gameStatus().str();
    if (now != before) {
      out.wins += now == "win";
      out.losses += now == "die";
      before = now;
    }
  }
  return out;
}

}  // namespace

TEST(AutopilotFrameRates, WinsAProvenLevelAtEveryFrameRate) {
  std::string error;
  const auto level = provenLevel(16, testsupport::pieceKinds(), error);
  ASSERT_TRUE(level) << error;
  for (const double fps : kFrameRates) {
    SCOPED_TRACE(fps);
    pilot::TrialSettings settings;
    settings.frameSeconds = 1.0 / fps;
    const pilot::TrialResult r = pilot::playLevel(level->data, pilot::Player::Autopilot, settings);
    EXPECT_EQ(r.outcome, pilot::Outcome::Win) << "ended in \"" << r.endStatus << "\"";
  }
}

TEST(AutopilotFrameRates, WinsTheLastLevelTwiceInARowAtEveryFrameRate) {
  const std::string file = std::string(TRESSES_SOURCE_DIR) + "/levels/15_grand_finale.json";
  for (const double fps : kFrameRates) {
    SCOPED_TRACE(fps);
    const BackToBack r = playAgainAndAgain(file, 2, fps);
    EXPECT_EQ(r.wins, 2);
    EXPECT_EQ(r.losses, 0);
  }
}
