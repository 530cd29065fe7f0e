// Component: the base of every behaviour attached to an object.
//
// The scene calls the hooks in the frame order of engine/runtime/engine.h:
//   awake        once, when the object is first active in the hierarchy (for a
//                built prefab: after the whole hierarchy exists)
//   onEnable / onDisable   each time the component becomes live / stops
//                being live (live = enabled and object active in hierarchy)
//   start        once, before the first update in which it is live
//   update, lateUpdate     every frame while live
//   onTriggerEnter / onTriggerExit   trigger contacts (engine/physics)
//   onGUI        immediate-mode overlay drawing, after the UI
//   onDestroy    when the object or component is freed at the end of a frame
//   onWake       a sleeper (sleepWhenFar) back near a runner, with the game
//                time it slept through (engine/core/sleepers.h)
// A component is owned by its object and freed with it. The base update,
// lateUpdate and onGUI do nothing and say so, and the scene stops calling a
// hook that a component does not override: a level of a thousand pieces
// costs per frame only what its moving parts do.
//
// Delayed calls by name: bind a name to an operation once, then schedule it.
//     bindCall("prepare", [this] { prepare(); });
//     invoke("prepare", 0.1f);             // game time (follows time scale)
//     invoke("tick", 0.5f, Clock::Real);   // unscaled time
//     cancelInvoke("prepare");             // removes all pending of that name
// Pending calls run while the object is inactive and end with the component.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Object;
class Transform;
class Scene;
class Collider;
struct Time;
class Random;

enum class Clock { Game, Real };

class Component : public Referenced {
 public:
  Component() = default;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isLive() const { return live_; }

  template <class T> T* getComponent() const;

  // Lifecycle hooks; see the header comment for when each runs.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() { idleHooks_ |= kIdleUpdate; }
  virtual void lateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onGUI() { idleHooks_ |= kIdleGui; }
  virtual void onDestroy() {}
  virtual void onWake(float /*secondsAsleep*/) {}

  // Lets the scene stop this component's update and late update while no
  // waker is near where it stands now along x; for pieces that stay put.
  void sleepWhenFar();
  bool isAsleep() const { return asleep_; }

  // Delayed calls by name.
  void bindCall(std::string name, std::function<void()> operation);
  void invoke(std::string_view name, float delay, Clock clock = Clock::Game);
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;
  // Runs a bound operation now (used by the scheduler); false if unbound.
  bool callBound(int binding);
  int bindingIndex(std::string_view name) const;

 private:
  friend class Object;
  friend class Scene;
  friend class Sleepers;
  friend void runExitHooks(Component& c);

  struct Binding {
    std::string name;
    std::function<void()> operation;
  };

  // Hooks the scene found not overridden (the base versions set these).
  enum : unsigned char { kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleGui = 4 };

  Object* object_ = nullptr;
  std::vector<Binding> bindings_;
  std::uint64_t serial_ = 0;  // creation order, the order of the update lists
  double sleptAt_ = 0.0;      // game time its missed frames began
  int sleeperIndex_ = -1;     // entry in the scene's sleepers, -1 when not one
  unsigned char idleHooks_ = 0;
  unsigned char listed_ = 0;  // the scene's hook lists it is in, by the same bits
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  bool exited_ = false;
  bool asleep_ = false;
};

}  // namespace eng
