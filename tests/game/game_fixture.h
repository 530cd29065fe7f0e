// A whole game in memory for tests: an Engine with an in-memory settings
// store, bootstrapped with level files written to a fresh temporary folder.
// Frames run at 1/60 s unless told otherwise. Shared by tests/game and
// tests/scenario.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/services/haptics.h"
#include "game/session/assemble_game.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/interface/ui.h"
#include "tests/support/engine_driver.h"
#include "game/player/player.h"
#include "tests/support/test_engine.h"

namespace testgame {

inline constexpr double kFrame = 1.0 / 60.0;

// A level with a long ground, the finish landmarks far away, and `pieces`
// (JSON objects, comma separated) in between. The tower stands `towerGap`
// past the finish line (far enough, and the finish run ends before it).
inline std::string level(const std::string& pieces = "", float finalX = 200.0f, float towerGap = 6.0f) {
  std::string s = R"({"pieces": [{"kind": "Ground", "position": [0, 0, 0], "length": 260})";
  if (!pieces.empty()) s += ", " + pieces;
  s += R"(, {"kind": "FinishStart", "position": [)" + std::to_string(finalX) +
       R"(, 0, 0]}, {"kind": "FinalPoint", "position": [)" + std::to_string(finalX) +
       R"(, 0, 0]}, {"kind": "FinishTower", "position": [)" + std::to_string(finalX + towerGap) + R"(, 0, 0]}]})";
  return s;
}

inline std::filesystem::path freshDir(const std::string& what) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  auto dir = std::filesystem::temp_directory_path() /
             ("tresses-" + what + "-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Keeps the values in memory and counts the flushes.
struct MemoryStore final : eng::SettingsStore {
  bool flush() override {
    ++flushes_;
    return true;
  }
};

struct Game : testsupport::EngineDriver {
  MemoryStore store;
  std::filesystem::path dir;
  testsupport::TestEngine engine;

  // `levels` are file contents, taken in order; `stored` presets the store;
  // `ads` sets when the simulated rewarded video is ready; `levelsAfter`
  // supplies levels after the files (GameOptions::levelsAfter).
  explicit Game(std::vector<std::string> levels = {level()},
                std::vector<std::pair<std::string, int>> stored = {}, unsigned seed = 1,
                eng::AdsConfig ads = {}, std::function<void(eng::Engine&, levelManager&)> levelsAfter = {}) {
    dir = freshDir("game");
    for (std::size_t i = 0; i < levels.size(); ++i) {
      std::ofstream(dir / ("level" + std::to_string(10 + i) + ".json")) << levels[i];
    }
    for (const auto& [k, v] : stored) store.set(k, v);
    eng::EngineConfig config;
    config.seed = seed;
    engine = std::make_unique<eng::Engine>(config, store);
    tresses::GameSetup setup;
    tresses::GameOptions& options = setup.game;
    options.levelsPath = dir.string();
    options.ads = ads;
    options.levelsAfter = std::move(levelsAfter);
    options.settingsOptions.consent.applies = false;  // as headless runs: nobody to ask
    std::string error;
    if (!tresses::assembleGame(*engine, setup, error)) ADD_FAILURE() << error;
  }
  ~Game() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  eng::Scene& scene() { return engine->scene(); }
  eng::Input& input() { return engine->input(); }
  eng::Engine& driven() const override { return *engine; }

  ::player& runner() { return *player::Instance(); }
  ::ui& hud() { return *ui::Instance(); }
  ::game& controller() { return *scene().find("Main Camera")->getComponent<::game>(); }
  ::levelManager& manager() { return *scene().find("LevelManager")->getComponent<::levelManager>(); }
  eng::RecordingHaptics& haptics() { return static_cast<eng::RecordingHaptics&>(*scene().system<eng::Haptics>()); }

  // Starts the run with a tap (and lets the cover go).
  void tapToStart() {
    input().touchDown(0, {540, 300});
    frame();
    input().touchUp(0, {540, 300});
    frame();
  }

  // A loose trigger volume with a tag, for calling the runner's contacts directly.
  eng::Collider& volume(std::string_view tag) {
    eng::Object& o = scene().create("Probe" + std::string(tag));
    o.setTag(tag);
    o.transform().setPosition({-500, -500, 0});
    return o.addComponent<eng::Collider>(eng::ColliderDesc{.isTrigger = true});
  }
};

}  // namespace testgame
