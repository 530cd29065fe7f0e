// Whole-game scenarios: the game as the program runs it headless, driven
// by an input script, read back through its JSON report.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_engine.h"

namespace scenario {

using nlohmann::json;

struct Session {
  std::filesystem::path dir;
  std::unique_ptr<eng::FileStore> store;
  std::unique_ptr<eng::Audio> audio;  // before the engine, whose sounds it plays
  testsupport::TestEngine engine;
  std::unique_ptr<eng::HeadlessRunner> runner;
  std::unique_ptr<eng::AudioRecorder> recorder;  // the mix frame by frame, as --audio-out records it
  std::function<void(eng::Engine&)> hook;

  // Levels are file contents in order (written under dir/levels); settings
  // and analytics go to dir/data, as with --data-dir.
  // `ads` sets when the simulated rewarded video is ready (as --ads does);
  // `recordSound` plays the game's sound into `recorder` (as --audio-out does);
  // consent rules do not apply unless `consent` says so, as headless.
  Session(std::vector<std::string> levels, const std::string& script, std::vector<std::pair<std::string, int>> stored = {},
          eng::AdsConfig ads = {}, bool recordSound = false, eng::ConsentConfig consent = {.applies = false}) {
    dir = testgame::freshDir("scenario");
    std::filesystem::create_directories(dir / "levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
      std::ofstream(dir / "levels" / ("level" + std::to_string(10 + i) + ".json")) << levels[i];
    }
    if (!stored.empty()) {
      eng::FileStore preset((dir / "data").string());
      for (const auto& [k, v] : stored) preset.set(k, v);
      preset.flush();
    }
    store = std::make_unique<eng::FileStore>((dir / "data").string());
    eng::EngineConfig config;
    config.dataDir = (dir / "data").string();
    engine = std::make_unique<eng::Engine>(config, *store);
    if (recordSound) {
      std::string error;
      audio = eng::Audio::openLoopback(eng::kAudioSampleRate, error);
      if (!audio->live()) ADD_FAILURE() << error;
      engine->scene().setSystem<eng::Audio>(audio.get());
      recorder = std::make_unique<eng::AudioRecorder>(*audio);
    }
    tresses::GameSetup setup;
    tresses::GameOptions& options = setup.game;
    options.levelsPath = (dir / "levels").string();
    options.ads = ads;
    options.settingsOptions.consent = consent;
    std::string error;
    if (!tresses::assembleGame(*engine, setup, error)) ADD_FAILURE() << error;
    auto events = eng::parseInputScript(script, error);
    if (!events) ADD_FAILURE() << error;
    runner = std::make_unique<eng::HeadlessRunner>(*engine, events ? *events : std::vector<eng::ScriptEvent>{},
                                                   1.0 / 60.0);
    runner->setAfterFrame([this](eng::Engine& e) {
      if (recorder) recorder->advanceTo(runner->scriptTime());
      if (hook) hook(e);
    });
  }
  ~Session() {
    runner.reset();
    engine.reset();
      std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Runs until `seconds` of game time have passed since the first frame.
  json until(double seconds) {
    runner->runFor(seconds - runner->scriptTime());
    return engine->report();
  }
  void afterFrame(std::function<void(eng::Engine&)> after) { hook = std::move(after); }
};

// The time of the first entry of `timeline` with `value` at or after `from`; -1 when none.
inline double firstTime(const json& timeline, const std::string& value, double from = 0.0) {
  for (const json& e : timeline) {
    if (e["value"] == value && e["time"].get<double>() >= from) return e["time"].get<double>();
  }
  return -1.0;
}

inline std::vector<std::string> values(const json& timeline) {
  std::vector<std::string> out;
  for (const json& e : timeline) out.push_back(e["value"]);
  return out;
}

}  // namespace scenario
