// One rival on a long floor, shown and ready, for calling its operations
// and contacts directly. The game status is set by the test; frames run at
// 1/60 s. A loose tagged volume stands in for a track piece.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/names.h"
#include "tests/support/engine_driver.h"
#include "game/bots/bot.h"
#include "game/content/rivals/rival_rig.h"
#include "game/core/global.h"
#include "tests/support/test_engine.h"

namespace testbots {

inline constexpr double kFrame = 1.0 / 60.0;

struct MemoryStore final : eng::SettingsStore {
  bool flush() override { return true; }
};

struct Rival : testsupport::EngineDriver {
  MemoryStore store;
  testsupport::TestEngine engine;
  bot* b = nullptr;

  // `finalX`: where the "FinalPoint" stands (none when <= 0).
  explicit Rival(float finalX = 0.0f, unsigned seed = 1) {
    eng::EngineConfig config;
    config.seed = seed;
    engine = std::make_unique<eng::Engine>(config, store);
    eng::Scene& s = engine->scene();
    eng::Object& floor = s.create("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::Collider>(eng::ColliderDesc{.size = {4000, 1, 40}});
    if (finalX > 0.0f) s.create("FinalPoint").transform().setPosition({finalX, 0, 0});
    b = &rivals::buildRival(s, 0);
    frame();  // it hides itself
    EXPECT_FALSE(b->object().activeSelf());
    b->object().setActive(true);
    b->rb = b->getComponent<eng::Rigidbody>();
    b->startPos = b->transform().position();
    b->startAngle = b->transform().rotation();
    b->myID = 1;
    b->finalPoint = s.find("FinalPoint");
    global::gameStatus() = status::play;
  }
  ~Rival() {
    engine.reset();
  }

  eng::Scene& scene() { return engine->scene(); }
  eng::Engine& driven() const override { return *engine; }

  float x() const { return b->transform().position().x; }
  int animatorState() const { return b->playerAnimator.get()->state(); }
  float animatorSpeed() const { return b->playerAnimator.get()->speed(); }

  eng::Collider& volume(std::string_view tag) {
    eng::Object& o = scene().create("Probe" + std::string(tag));
    o.setTag(tag);
    o.transform().setPosition({-500, -500, 0});
    return o.addComponent<eng::Collider>(eng::ColliderDesc{.isTrigger = true});
  }
};

}  // namespace testbots
