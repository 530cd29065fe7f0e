// SingleInstance<T>: the one registered component of a class a game keeps a
// single copy of (the runner, the HUD, the settings popup). Each game has its
// own, in its GameContext (game/core/game_context.h).
//
// The first T to claim it in its awake is registered; a later claim is
// refused and the caller decides what becomes of the extra one. get()
// answers the registered one, else looks one up in the game's scene.
// Releasing from the registered one (or when none is held) ends the
// registration.
//
//     void ui::awake() { if (!gameContext(scene()).single<ui>().claim(*this)) scene().destroy(object()); }
//     void ui::onDestroy() { gameContext(scene()).single<ui>().release(*this); }
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"

// The slot without its type, so a context can keep slots of every type.
class SingleInstanceSlot {
 public:
  explicit SingleInstanceSlot(eng::Scene& scene) : scene_(scene) {}
  virtual ~SingleInstanceSlot() = default;
  SingleInstanceSlot(const SingleInstanceSlot&) = delete;
  SingleInstanceSlot& operator=(const SingleInstanceSlot&) = delete;

 protected:
  eng::Ref<eng::Referenced> held_;
  eng::Scene& scene_;  // where get() looks
};

template <class T>
class SingleInstance final : public SingleInstanceSlot {
 public:
  using SingleInstanceSlot::SingleInstanceSlot;

  T* get() {
    if (!held_.get()) held_ = scene_.findComponent<T>();
    return static_cast<T*>(held_.get());
  }

  // True when `self` is (now) the registered one.
  bool claim(T& self) {
    if (T* current = static_cast<T*>(held_.get())) return current == &self;
    held_ = &self;
    return true;
  }

  void release(T& self) {
    T* current = static_cast<T*>(held_.get());
    if (!current || current == &self) held_.reset();
  }
};
