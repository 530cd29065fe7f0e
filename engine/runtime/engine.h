// Engine: one running game — its scene, systems and the frame loop.
//
// The platform (headless, native window, browser) owns an Engine, feeds raw
// input into input(), and calls frame(rawSeconds) once per displayed frame.
// frame() is the only place where the order of a frame is written:
//    1. input      platform events become this frame's touches and keys;
//                  the UI claims touches that begin on its elements
//    2. time       dt = min(raw, 1/3 s) * timeScale; unscaled and real time
//    3. physics    fixed steps of 0.02 s game time, 0..n per frame
//    4. start      components live for the first time
//    5. update     every live component, in creation order
//    6. delayed    due delayed calls, in due order
//    7. tweens     tweens, then clips, animators and particles
//    8. late       late update
//    9. destroy    objects destroyed this frame are freed
//   10. present    immediate GUI, then the presenter draws (skipped headless)
// Systems are registered in the scene (scene().system<T>()) for components.
// The settings store is owned by the platform and must outlive the Engine.
// The scene is current (Scene::current) for everything the engine runs of
// it: its frame, report, persist hooks and teardown; a front end that builds
// or pokes the game between frames does it through within().
// persist() is what a front end calls when the program may end (window
// closed, SIGTERM or SIGINT, end of a headless run, page hidden): the game's
// persist hooks put what it keeps in memory into the store, then the store
// is flushed (a write only when something changed).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_system.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Draws a finished frame (phase 10). Implemented by the renderer's front ends.
class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  virtual void present(Scene& scene) = 0;
};

// Adds fields to the JSON report (headless --report, web report call).
using ReportWriter = std::function<void(nlohmann::json& report)>;

struct EngineConfig {
  std::uint32_t seed = 1;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string dataDir;   // resolved data directory
  std::string assetDir;  // fonts, themes
};

class Engine {
 public:
  Engine(EngineConfig config, SettingsStore& store);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame of `rawSeconds` of wall time.
  void frame(double rawSeconds);
  // Runs `work` with this engine's scene current, and returns what it returns.
  template <class Work> decltype(auto) within(Work&& work) {
    Scene::Current in(*scene_);
    return work();
  }

  Scene& scene() { return *scene_; }
  Input& input() { return input_; }
  SettingsStore& store() { return store_; }
  PhysicsWorld& physics() { return physics_; }
  Tweens& tweens() { return tweens_; }
  UiSystem& ui() { return ui_; }
  const EngineConfig& config() const { return config_; }

  void setPresenter(FramePresenter* presenter) { presenter_ = presenter; }
  void setScreenSize(int width, int height);
  // Wall-clock seconds since start, when the platform has a real clock.
  void setRealtime(double seconds) { realtime_ = seconds; }

  void addPersistHook(std::function<void()> hook) { persistHooks_.push_back(std::move(hook)); }
  // False when the store could not be written (it has said why).
  bool persist();

  void addReportWriter(ReportWriter writer) { reportWriters_.push_back(std::move(writer)); }
  nlohmann::json report() const;
  // The report as JSON text; bytes that are not UTF-8 (a damaged store key,
  // a label) come out as U+FFFD, so the text is always valid JSON.
  std::string reportText(int indent = -1) const;

 private:
  EngineConfig config_;
  SettingsStore& store_;
  Input input_;
  PhysicsWorld physics_;
  Tweens tweens_;
  AnimSystem anim_;
  UiSystem ui_;
  std::unique_ptr<Scene> scene_;  // last member but one: freed before the systems it points to
  FramePresenter* presenter_ = nullptr;
  double realtime_ = -1.0;
  std::vector<ReportWriter> reportWriters_;
  std::vector<std::function<void()>> persistHooks_;
};

}  // namespace eng
