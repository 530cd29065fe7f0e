/*
 * Wires one game's scene to the systems held beside it and drives them a frame at a time. Input is
 * settled before time advances, and time before physics and components read it. Reports and
 * persist hooks run between frames with the same scene made current.
 */
#include "engine/runtime/engine.h"

#include <algorithm>
#include <chrono>

namespace eng {

// The scene is given pointers to this object's own members, so they must stay in place as long as
// it lives.
Engine::Engine(EngineConfig config, SettingsStore& store)
    : config_(std::move(config)), store_(store), scene_(std::make_unique<Scene>()) {
  Scene& s = *scene_;
  s.random().seed(config_.seed);
  s.screen().width = config_.screenWidth;
  s.screen().height = config_.screenHeight;
  s.setSystem<Input>(&input_);
  s.setSystem<SettingsStore>(&store_);
  s.setSystem<PhysicsWorld>(&physics_);
  s.setSystem<Tweens>(&tweens_);
  s.setSystem<AnimSystem>(&anim_);
  s.setSystem<UiSystem>(&ui_);
  s.setSystem<EngineConfig>(&config_);
}

// Resetting here tears the scene down while every member still exists, including the hooks and
// writers declared after it.
Engine::~Engine() { scene_.reset(); }

// Sizes of 0 or less become 1, so dividing by either side stays defined.
void Engine::setScreenSize(int width, int height) {
  scene_->screen().width = std::max(1, width);
  scene_->screen().height = std::max(1, height);
}

void Engine::frame(double rawSeconds) {
  const auto started = std::chrono::steady_clock::now();
  Scene& s = *scene_;
  Scene::Current in(s);
  Time& t = s.time();
  t.frameStarted = started;

  // 1. Input.
  input_.beginFrame();
  ui_.processInput(s, input_);

  // 2. Time.
  const float raw = static_cast<float>(std::max(0.0, rawSeconds));
  // Negative input counts as 0. With a maximum of 1/3 s, a 2 s stall advances the game by only 1/3
  // s.
  t.advance(std::min(raw, t.maximumDeltaTime));
  // A negative realtime_ means no platform clock was supplied.
  t.realtimeSinceStartup = realtime_ >= 0.0 ? realtime_ : t.unscaledTime;

  // 3. Physics.
  physics_.simulate(s, t.deltaTime);
  // 4. Start.
  s.startPending();
  // 5. Update.
  s.update();
  // 6. Delayed calls.
  s.runDelayedCalls();
  // 7. Tweens, clips, animators, particles.
  tweens_.update(t);
  anim_.update(s);
  // 8. Late update.
  s.lateUpdate();
  // 9. Destroy.
  s.flushDestroyed();
  // 10. Present.
  if (presenter_) {
    s.drawGUI();
    presenter_->present(s);
  }
  t.lastFrameWorkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

nlohmann::json Engine::report() const {
  Scene::Current in(*scene_);
  nlohmann::json r;
  const Time& t = scene_->time();
  r["time"] = t.time;
  r["frames"] = t.frameCount;
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [k, v] : store_.values()) stored[k] = v;
  r["stored"] = stored;
  // Writers run last, so one that reuses a key such as "time" replaces the value above.
  for (const ReportWriter& w : reportWriters_) w(r);
  return r;
}

bool Engine::persist() {
  Scene::Current in(*scene_);
  for (const auto& hook : persistHooks_) hook();
  return store_.flush();
}

std::string Engine::reportText(int indent) const {
  return report().dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
