// SingleInstance<T>: the one registered component of a class the game keeps
// a single copy of (the runner, the HUD, the settings popup).
//
// The first T to claim it in its awake is registered; a later claim is
// refused and the caller decides what becomes of the extra one. get()
// answers the registered one, else looks one up in the scene of the last
// registration. Releasing from the registered one (or when none is held)
// ends the registration; the lookup scene is forgotten with it, so a later
// scene never finds components of a scene that is gone.
//
//     static SingleInstance<ui> instance_;
//     void ui::awake() { if (!instance_.claim(*this)) scene().destroy(object()); }
//     void ui::onDestroy() { instance_.release(*this); }
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

// The slot itself, without its type: ClassState sets every slot aside while
// a level trial plays a game of its own.
class SingleInstanceSlot {
 public:
  SingleInstanceSlot(const SingleInstanceSlot&) = delete;
  SingleInstanceSlot& operator=(const SingleInstanceSlot&) = delete;

  // Every slot of the program, in construction order.
  static std::vector<SingleInstanceSlot*>& all() {
    static std::vector<SingleInstanceSlot*> slots;
    return slots;
  }

 protected:
  SingleInstanceSlot() { all().push_back(this); }
  ~SingleInstanceSlot() { std::erase(all(), this); }

  eng::Ref<eng::Referenced> held_;
  eng::Scene* scene_ = nullptr;  // where get() looks

  friend class ClassState;
};

template <class T>
class SingleInstance : public SingleInstanceSlot {
 public:
  T* get() {
    if (!held_.get() && scene_) held_ = scene_->findComponent<T>();
    return static_cast<T*>(held_.get());
  }

  // True when `self` is (now) the registered one.
  bool claim(T& self) {
    if (T* current = static_cast<T*>(held_.get())) return current == &self;
    held_ = &self;
    scene_ = &self.scene();
    return true;
  }

  void release(T& self) {
    T* current = static_cast<T*>(held_.get());
    if (current && current != &self) return;
    held_.reset();
    if (scene_ == &self.scene()) scene_ = nullptr;
  }
};
