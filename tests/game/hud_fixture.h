// A small scene around the HUD: services that record, a level manager with a
// few empty templates, the global state, a camera with the game controller,
// a stand-in runner body and the real HUD canvas. No runner component: the
// HUD's own behaviour is what these tests watch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/services/service_host.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/content/hud/hud_canvas.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/interface/ui.h"
#include "tests/support/test_engine.h"

// Counts flushes; the values stay in memory.
class CountingStore : public eng::SettingsStore {
 public:
  bool flush() override {
    ++flushes;
    return true;
  }
  int flushes = 0;
};

class HudTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Builds the scene; `rivals` registered rivals keep the place number alive.
  void build(int templates = 3, int rivals = 0) {
    engine_.reset();
    store_ = std::make_unique<CountingStore>();
    engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{}, *store_);
    global::botsAmount() = rivals;
    eng::Scene& s = engine_->scene();
    auto recorder = std::make_unique<eng::RecordingHaptics>();
    haptics_ = recorder.get();
    auto& host = s.create("Services").addComponent<eng::ServiceHost>(
        std::move(recorder), std::make_unique<eng::Analytics>(""), std::make_unique<eng::Ads>());
    analytics_ = &host.analytics();
    ads_ = &host.ads();

    auto& lvl = s.create("LevelManager").addComponent<levelManager>();
    for (int i = 0; i < templates; ++i) {
      lvl.levels.push_back([i](eng::Scene& scene, eng::Transform* parent) -> eng::Object& {
        return scene.create("Level" + std::to_string(i + 1), parent);
      });
    }
    s.create("Global").addComponent<global>();

    eng::Object& camera = s.create("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({-6, 4, 0});
    camera.transform().setRotation(eng::euler(20, 90, 0));
    camera.addComponent<eng::Camera>();
    camera.addComponent<game>();
    body_ = &s.create("Player");

    buildHudCanvas(s);
    hud_ = ui::Instance();
    ASSERT_NE(hud_, nullptr);
  }

  void TearDown() override {
    engine_.reset();
  }

  void run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) engine_->frame(kFrame);
  }
  void frame() { engine_->frame(kFrame); }

  eng::Scene& scene() { return engine_->scene(); }
  eng::Object& object(const char* name) {
    eng::Object* o = scene().findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool shown(const char* name) { return object(name).activeInHierarchy(); }
  std::string text(const char* name) {
    auto* t = object(name).getComponent<eng::Text>();
    return t ? t->text() : "<no text>";
  }
  bool press(const char* name) { return engine_->ui().press(scene(), name); }
  std::size_t pulses(eng::HapticKind kind) const { return haptics_->count(kind); }

  std::unique_ptr<CountingStore> store_;  // declared first: outlives the engine
  testsupport::TestEngine engine_;
  eng::RecordingHaptics* haptics_ = nullptr;
  eng::Analytics* analytics_ = nullptr;
  eng::Ads* ads_ = nullptr;
  eng::Object* body_ = nullptr;
  ui* hud_ = nullptr;
};
