// Generational weak references to objects and components.
//
// Every eng::Object and eng::Component owns a slot in one process-wide table
// (index + generation). A Ref<T> stores the pair; when the target is
// destroyed the slot's generation moves on, so every Ref to it reads null
// from the destroy call on, even before the memory is freed at the end of
// the frame. Refs are cheap to copy and never keep a target alive.
//
//     eng::Ref<Object> chair = other.object().ref();
//     if (Object* c = chair.get()) c->setTag("Untagged");
//
// Single-threaded, like the rest of the engine.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// Base of everything a Ref can point to.
class Referenced {
 public:
  Referenced();
  virtual ~Referenced();
  Referenced(const Referenced&) = delete;
  Referenced& operator=(const Referenced&) = delete;

  std::uint32_t refIndex() const { return index_; }
  std::uint32_t refGeneration() const { return generation_; }
  // True once the target was destroyed (refs already read null).
  bool isReleased() const { return released_; }

 protected:
  // Makes every Ref to this read null; the object itself lives on until freed.
  void releaseRefs();

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
  bool released_ = false;
};

namespace detail {
// Looks a slot up; null when the generation no longer matches.
Referenced* resolveRef(std::uint32_t index, std::uint32_t generation);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT(google-explicit-constructor): a pointer converts naturally
    if (target && !target->isReleased()) {
      index_ = target->refIndex();
      generation_ = target->refGeneration();
    }
  }
  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(detail::resolveRef(index_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  void reset() { index_ = generation_ = 0; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 means null; live generations start at 1
};

}  // namespace eng
