// A recorded run replays to the same game: the autopilot's touches, and the
// frame times of a run whose frames were not all alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_recorder.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/session/assemble_game.h"
#include "game/autopilot/finger.h"

namespace {

using nlohmann::json;

// Plays the shipped levels for `seconds` and returns the report; with a
// `record` string, the run's input script is written into it.
json play(const std::string& script, bool pilotOn, double seconds, std::string* record) {
  eng::SettingsStore store;
  eng::Engine engine(eng::EngineConfig{}, store);
  tresses::GameSetup setup;
  setup.game.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels";
  setup.autopilot = pilotOn;
  std::string error;
  EXPECT_TRUE(tresses::assembleGame(engine, setup, error)) << error;
  auto events = eng::parseInputScript(script, error);
  EXPECT_TRUE(events) << error;
  eng::HeadlessRunner runner(engine, events ? *events : std::vector<eng::ScriptEvent>{}, 1.0 / 60.0);
  eng::InputRecorder recorder([record](std::string_view line) { record->append(line); },
                              pilot::kAutopilotFinger);
  if (record) {
    engine.input().setObserver(&recorder);
    runner.setRecorder(&recorder);
  }
  runner.runFor(seconds);
  engine.input().setObserver(nullptr);
  json report = engine.report();
  return report;
}

void expectSameRun(const json& a, const json& b) {
  for (const char* key : {"statusTimeline", "stateTimeline", "coins", "levelCollectedCoins", "currentLevel",
                          "hairScale", "hairColor", "gameStatus", "playerState", "frames", "stored"}) {
    EXPECT_EQ(a[key], b[key]) << key;
  }
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a["playerPosition"][i], b["playerPosition"][i], 1e-4) << "position " << i;
}

}  // namespace

TEST(Replay, TheAutopilotsRecordingReplaysToTheSameRun) {
  std::string recording;
  const json played = play("", true, 75.0, &recording);
  ASSERT_GE(played["statusTimeline"].size(), 5u) << "it won a level and went on";
  const json replayed = play(recording, false, 75.0, nullptr);
  expectSameRun(played, replayed);
  EXPECT_EQ(played["autopilot"], true);
  EXPECT_EQ(replayed["autopilot"], false);
}

TEST(Replay, UnevenFrameTimesAreRecordedAndReplayed) {
  // Frames of a window: now short, now long.
  std::string uneven;
  double t = 0.0;
  for (int i = 0; i < 2400; ++i) {
    const double dt = i % 3 == 0 ? 1.0 / 30.0 : 1.0 / 75.0;
    uneven += std::to_string(t) + " dt " + std::to_string(dt) + "\n";
    t += dt;
  }
  std::string recording;
  const json played = play(uneven, true, 45.0, &recording);
  const json replayed = play(recording, false, 45.0, nullptr);
  expectSameRun(played, replayed);
  EXPECT_NE(recording.find(" dt 0.013333"), std::string::npos);
}
