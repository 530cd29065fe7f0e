/*
 * Turns the wakers' positions into one index range of entries that should be awake, and tells the
 * scene only about components whose state differs from it. Joining and leaving just edit the list
 * and set a flag; the sort, the search and the calls to the scene wait for refresh. Each component
 * stores its own index into the list, so a reorder has to write those indices back.
 */
#include "engine/core/sleepers.h"

#include <algorithm>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace eng {

// Room for a long level's pieces, so building one allocates once.
Sleepers::Sleepers() {
  entries_.reserve(1024);
  wakers_.reserve(8);
}

void Sleepers::setReach(float behind, float ahead) {
  behind_ = std::max(0.0f, behind);
  ahead_ = std::max(0.0f, ahead);
  reachSet_ = true;
}

void Sleepers::addWaker(const Transform& waker) {
  if (std::find(wakers_.begin(), wakers_.end(), &waker) == wakers_.end()) wakers_.push_back(&waker);
}

void Sleepers::removeWaker(const Transform& waker) { std::erase(wakers_, &waker); }

// The place is taken once: moving the component later does not move its entry. A second add is
// ignored while the first one stands.
void Sleepers::add(Component& c, float x) {
  if (c.sleeperIndex_ >= 0) return;
  c.sleeperIndex_ = static_cast<int>(entries_.size());
  entries_.push_back({x, &c});
  unsorted_ = true;
}

// Leaves a hole instead of erasing, so the other components' indices and the awake edges stay
// valid.
void Sleepers::remove(Component& c) {
  if (c.sleeperIndex_ < 0) return;
  entries_[static_cast<std::size_t>(c.sleeperIndex_)].component = nullptr;
  c.sleeperIndex_ = -1;
  // With 10 entries the sixth hole asks for a sort, as 12 > 10.
  if (++holes_ * 2 > entries_.size()) unsorted_ = true;  // squeezed at the next refresh
}

void Sleepers::sortEntries() {
  std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
  holes_ = 0;
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].component->sleeperIndex_ = static_cast<int>(i);
  unsorted_ = false;
}

// Wakers at x 10 and 30, with a reach of 40 behind and 200 ahead, select the entries from -30 to
// 230, both ends included.
void Sleepers::window(std::size_t& first, std::size_t& last) const {
  first = 0;
  last = entries_.size();
  if (!reachSet_ || wakers_.empty()) return;
  float rear = std::numeric_limits<float>::infinity();
  float front = -rear;
  for (const Transform* w : wakers_) {
    const float x = w->position().x;
    rear = std::min(rear, x);
    front = std::max(front, x);
  }
  const auto byX = [](const Entry& e, float x) { return e.x < x; };
  first = static_cast<std::size_t>(std::lower_bound(entries_.begin(), entries_.end(), rear - behind_, byX) -
                                   entries_.begin());
  last = static_cast<std::size_t>(
      std::upper_bound(entries_.begin(), entries_.end(), front + ahead_,
                       [](float x, const Entry& e) { return x < e.x; }) -
      entries_.begin());
  last = std::max(first, last);
}

void Sleepers::refresh(Scene& scene) {
  std::size_t first = 0;
  std::size_t last = 0;
  const auto apply = [&scene](const Entry& e, bool asleep) {
    if (e.component && e.component->isAsleep() != asleep) scene.setAsleep(*e.component, asleep);
  };
  // A sort shifts indices, so the old edges no longer name the same entries and cannot be compared
  // with the new ones.
  if (unsorted_) {
    // New sleepers: every one is brought to its state once.
    sortEntries();
    window(first, last);
    for (std::size_t i = 0; i < entries_.size(); ++i) apply(entries_[i], i < first || i >= last);
  } else {
    // When the run goes from [10, 20) to [13, 24), entries 10 to 12 fall asleep and 20 to 23 wake.
    // The min and max bounds also handle a jump to a run that does not overlap the old one.
    window(first, last);
    // Only the entries between the old edges and the new ones change.
    for (std::size_t i = awakeFirst_; i < std::min(first, awakeLast_); ++i) apply(entries_[i], true);
    for (std::size_t i = std::max(last, awakeFirst_); i < awakeLast_; ++i) apply(entries_[i], true);
    for (std::size_t i = first; i < std::min(last, awakeFirst_); ++i) apply(entries_[i], false);
    for (std::size_t i = std::max(first, awakeLast_); i < last; ++i) apply(entries_[i], false);
  }
  awakeFirst_ = first;
  awakeLast_ = last;
}

}  // namespace eng
