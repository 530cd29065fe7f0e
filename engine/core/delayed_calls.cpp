/*
 * Holds pending calls in entries_ and runs them in batches. runDue copies the due ones to running_
 * and erases them from entries_ before calling any, so an operation can schedule more without
 * disturbing the walk.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/time.h"

namespace eng {
namespace {
// Accumulated frame times carry rounding; a call due "now" must not slip a frame.
constexpr double kDueSlack = 1e-6;

bool matches(const Component* raw, int binding, const Component& target, int wanted) {
  return raw == &target && (wanted < 0 || binding == wanted);
}
}  // namespace

// Room for a busy level's pending calls, so the first burst of them mid-run
// does not allocate.
DelayedCalls::DelayedCalls() {
  entries_.reserve(256);
  running_.reserve(256);
}

void DelayedCalls::schedule(Component& target, int binding, double due, Clock clock) {
  entries_.push_back({Ref<Component>(&target), &target, binding, due, nextSequence_++, clock});
}

void DelayedCalls::cancel(const Component& target, int binding) {
  std::erase_if(entries_, [&](const Entry& e) { return matches(e.raw, e.binding, target, binding); });
  for (Entry& e : running_) {
    // runDue may be walking this list by index, so the entry is emptied rather than erased, and
    // the loop there skips it.
    if (matches(e.raw, e.binding, target, binding)) e.target.reset();
  }
}

bool DelayedCalls::pending(const Component& target, int binding) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return matches(e.raw, e.binding, target, binding) && e.target; });
}

void DelayedCalls::runDue(const Time& time) {
  running_.clear();
  auto isDue = [&](const Entry& e) { return e.due <= time.now(e.clock == Clock::Real) + kDueSlack; };
  for (const Entry& e : entries_) {
    // Entries whose component is gone are taken along too, which clears them from entries_ before
    // their time comes.
    if (isDue(e) || !e.target) running_.push_back(e);
  }
  if (running_.empty()) return;
  std::erase_if(entries_, [&](const Entry& e) { return isDue(e) || !e.target; });
  std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
    // Calls due at 1.0 (sequence 5), 1.0 (sequence 3) and 0.5 (sequence 9) run in the order 9, 3,
    // 5.
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (std::size_t i = 0; i < running_.size(); ++i) {
    // The target is asked for at each turn, since an earlier call in the batch may have cancelled
    // this one.
    if (Component* c = running_[i].target.get()) c->callBound(running_[i].binding);
  }
  running_.clear();
}

}  // namespace eng
