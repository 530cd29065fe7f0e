// TestEngine: a test's engine, with its scene current between frames as the
// engine makes it during them, so a test can build a scene by hand and read
// or set its game's state (global::coins(), player::Instance()) directly.
// It holds like the unique_ptr it replaces:
//
//     testsupport::TestEngine engine;
//     engine = std::make_unique<eng::Engine>(config, store);
//     EXPECT_EQ(global::coins(), 0);
#pragma once

#include <memory>
#include <optional>

#include "engine/runtime/engine.h"

namespace testsupport {

class TestEngine {
 public:
  TestEngine() = default;
  ~TestEngine() { reset(); }
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  TestEngine& operator=(std::unique_ptr<eng::Engine> engine) {
    reset();
    engine_ = std::move(engine);
    if (engine_) current_.emplace(engine_->scene());
    return *this;
  }
  void reset() {
    current_.reset();
    engine_.reset();
  }

  eng::Engine* get() const { return engine_.get(); }
  eng::Engine* operator->() const { return engine_.get(); }
  eng::Engine& operator*() const { return *engine_; }
  explicit operator bool() const { return engine_ != nullptr; }

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::optional<eng::Scene::Current> current_;
};

}  // namespace testsupport
