// DelayedCalls: the scheduler behind Component::invoke.
//
// Each entry is (component ref, bound operation, due time, clock). Due calls
// run once per frame in due order (ties in scheduling order). A call
// scheduled while the due calls run, even with delay 0, runs in a later
// frame. Entries of a destroyed component are dropped; cancelling removes
// pending entries, including ones already due in the running batch.
// Steady use allocates nothing once the lists have grown.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

struct Time;

class DelayedCalls {
 public:
  DelayedCalls();
  void schedule(Component& target, int binding, double due, Clock clock);
  void cancel(const Component& target, int binding);  // binding -1: all of target's
  bool pending(const Component& target, int binding) const;
  // Runs every call due at the clocks of `time`.
  void runDue(const Time& time);
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    Ref<Component> target;
    const Component* raw = nullptr;  // identity for cancel, never dereferenced
    int binding = 0;
    double due = 0.0;
    std::uint64_t sequence = 0;
    Clock clock = Clock::Game;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> running_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace eng
