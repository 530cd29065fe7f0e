// ResourcePool: the slot table behind the renderer's typed handles.
//
// Internal to engine/render. Slots are reused after removal with a new
// generation, so stale handles resolve to null. Values stay in place until
// removed; pointers from get() are valid until the next add() or remove().
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/handles.h"

namespace eng {

template <class T, class Id>
class ResourcePool {
 public:
  Id add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    s.live = true;
    return Id{index, s.generation};
  }

  T* get(Id id) {
    if (!id || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.live && s.generation == id.generation ? &s.value : nullptr;
  }
  const T* get(Id id) const { return const_cast<ResourcePool*>(this)->get(id); }

  // Moves the value out and retires the handle; false when already stale.
  bool remove(Id id, T& out) {
    T* v = get(id);
    if (!v) return false;
    Slot& s = slots_[id.index];
    out = std::move(*v);
    s.value = T{};
    s.live = false;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    return true;
  }

  template <class F>
  void forEach(F&& f) {
    for (Slot& s : slots_) {
      if (s.live) f(s.value);
    }
  }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace eng
