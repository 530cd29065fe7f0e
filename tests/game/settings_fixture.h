// A small game around the settings popup: recording services, the global
// state with a level manager, the camera, the real HUD canvas and everything
// installSettings adds (consent screen, settings button and popup, camera
// tools). Frames run at a fixed 1/60 s, like the headless runner.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/services/service_host.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "game/content/hud/hud_canvas.h"
#include "game/content/settings/settings_install.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/interface/settings/PopUpSettings.h"
#include "tests/support/test_engine.h"

namespace settings_test {

// An in-memory store that counts its flushes, so a test can tell a stored
// value from a flushed one.
class FlushCountingStore : public eng::SettingsStore {
 public:
  bool flush() override {
    ++flushes_;
    return true;
  }
};

}  // namespace settings_test

class SettingsTest : public ::testing::Test {
 public:
  static std::string sourceAssets() { return std::string(TRESSES_SOURCE_DIR) + "/assets"; }

  // A fresh folder of this process under the temp directory.
  static std::filesystem::path freshDir(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() / ("tresses-settings-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    return p;
  }

 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Consent rules do not apply unless a test says so: the first start would ask first.
  // `beforeSettings` registers what the front end would before the settings go in.
  void build(settings::SettingsOptions options = {.consent = {.applies = false}},
             const std::function<void(eng::Scene&)>& beforeSettings = {}) {
    eng::EngineConfig config;
    config.assetDir = sourceAssets();
    config.dataDir = dataDir_.empty() ? freshDir("data").string() : dataDir_;
    engine_ = std::make_unique<eng::Engine>(config, store_);
    eng::Scene& s = engine_->scene();
    auto recorder = std::make_unique<eng::RecordingHaptics>();
    haptics_ = recorder.get();
    auto& host = s.create("Services").addComponent<eng::ServiceHost>(
        std::move(recorder), std::make_unique<eng::Analytics>(""), std::make_unique<eng::Ads>());
    analytics_ = &host.analytics();
    auto& lvl = s.create("LevelManager").addComponent<levelManager>();
    lvl.levels.push_back([](eng::Scene& scene, eng::Transform* parent) -> eng::Object& {
      return scene.create("Level1", parent);
    });
    s.create("Global").addComponent<global>();
    camera_ = &s.create("Main Camera");
    camera_->setTag("MainCamera");
    camera_->addComponent<eng::Camera>();
    buildHudCanvas(s);
    if (beforeSettings) beforeSettings(s);
    std::string error;
    ASSERT_TRUE(settings::installSettings(*engine_, options, error)) << error;
  }

  void TearDown() override {
    engine_.reset();
  }

  void frame() { engine_->frame(kFrame); }
  void run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) frame();
  }

  eng::Scene& scene() { return engine_->scene(); }
  eng::Object& object(const char* name) {
    eng::Object* o = scene().findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool press(const char* name) { return engine_->ui().press(scene(), name); }
  bool isOn(const char* toggle) { return object(toggle).getComponent<eng::Toggle>()->isOn(); }
  PopUpSettings& popup() { return *PopUpSettings::Instance(); }
  float popupAlpha() { return popup().getComponent<eng::CanvasGroup>()->alpha(); }
  float timeScale() { return scene().time().timeScale; }

  // Opens the popup and lets the fade in finish.
  void openSettings() {
    ASSERT_TRUE(press("Settings"));
    run(0.35);
  }

  settings_test::FlushCountingStore store_;
  std::string dataDir_;
  testsupport::TestEngine engine_;
  eng::RecordingHaptics* haptics_ = nullptr;
  eng::Analytics* analytics_ = nullptr;
  eng::Object* camera_ = nullptr;
};
