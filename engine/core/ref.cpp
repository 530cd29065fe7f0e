/*
 * Keeps the slot table behind weak references. Construction takes a slot, release clears it and
 * advances its generation, and destruction hands the index back for reuse, so a Ref to an earlier
 * occupant fails the generation comparison.
 */
#include "engine/core/ref.h"

namespace eng {
namespace {

struct Slot {
  Referenced* target = nullptr;
  std::uint32_t generation = 1;
};

struct RefTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeList;
};

RefTable& table() {
  static RefTable t;
  return t;
}

}  // namespace

Referenced::Referenced() {
  RefTable& t = table();
  if (!t.freeList.empty()) {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index_].target = this;
  generation_ = t.slots[index_].generation;
}

Referenced::~Referenced() {
  // Does nothing if the target was released earlier, so the generation advances once per occupant.
  releaseRefs();
  table().freeList.push_back(index_);
}

void Referenced::releaseRefs() {
  if (released_) return;
  released_ = true;
  Slot& s = table().slots[index_];
  s.target = nullptr;
  // On wraparound 0 is skipped, because it marks a null Ref.
  if (++s.generation == 0) s.generation = 1;
}

namespace detail {
Referenced* resolveRef(std::uint32_t index, std::uint32_t generation) {
  const RefTable& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

}  // namespace eng
