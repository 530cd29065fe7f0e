// Broad phase: which colliders may touch, by sort and sweep along x.
//
// Levels are long along x and narrow across, so intervals on x separate
// almost everything. Proxies stay sorted by the low x of their bounds from
// step to step: the world reports the ones whose bounds changed (those on
// bodies, and static ones that were moved) and place() slides each back into
// order, so a level's thousands of resting colliders cost nothing a step. A
// large batch of new proxies is sorted from scratch. Removing leaves a hole
// (O(1)) that is squeezed out once holes are half the list.
//
// Every pair the world asks for has a collider on a body, so findPairs
// sweeps only around the proxies of `movers`: forward while the next low x
// is within reach, back as far as the widest proxy allows. The pairs come
// out in the order of a sweep of the whole list, each one whose world
// bounds overlap and which the filter accepts (it sees only the proxies'
// flags). Exhaustive mode tests every pair instead (the baseline the
// benchmark measures against). Nothing allocates once the vectors have grown.
//
//     broadphase.place(changed);
//     broadphase.findPairs(pairs, movers, [](std::uint8_t a, std::uint8_t b) {
//       return ((a | b) & kProxyOnBody) != 0;
//     });
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/shape.h"

namespace eng {

class Collider;

enum ProxyFlags : std::uint8_t {
  kProxyTrigger = 1,      // the collider is a trigger
  kProxyOnBody = 2,       // it belongs to a rigid body
  kProxyMovingSolid = 4,  // solid, on an awake dynamic body
  kProxyPusher = 8,       // solid, on a kinematic body its code moved
};

struct BroadphaseProxy {
  Bounds bounds;
  Collider* collider = nullptr;  // null: a hole left by a removed collider
  std::uint8_t flags = 0;
};

struct ColliderPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
};

class Broadphase {
 public:
  Broadphase();

  // A new proxy is put in order by the next place().
  void add(Collider& c);
  void remove(Collider& c);
  BroadphaseProxy& proxy(const Collider& c);
  // In order, holes included.
  std::vector<BroadphaseProxy>& proxies() { return proxies_; }
  const std::vector<BroadphaseProxy>& proxies() const { return proxies_; }
  std::size_t count() const { return proxies_.size() - holes_; }

  void setExhaustive(bool exhaustive) { exhaustive_ = exhaustive; }
  bool exhaustive() const { return exhaustive_; }

  // Restores the order after the bounds of `changed` (and of every proxy
  // added since) were set.
  void place(const std::vector<Collider*>& changed);
  // Appends to `out` every overlapping pair with a proxy of `movers` that the
  // filter accepts, in sweep order.
  template <class Filter>
  void findPairs(std::vector<ColliderPair>& out, const std::vector<Collider*>& movers, Filter accept);

 private:
  void sortAll();
  void squeeze();
  bool slide(std::size_t at);
  void setIndex(std::size_t at);
  std::size_t indexOf(const Collider& c) const;

  std::vector<BroadphaseProxy> proxies_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> found_;  // index pairs, before ordering
  std::size_t addedSinceSort_ = 0;
  std::size_t holes_ = 0;
  float widest_ = 0.0f;  // largest x extent of any proxy since the last full sort
  bool exhaustive_ = false;
};

template <class Filter>
void Broadphase::findPairs(std::vector<ColliderPair>& out, const std::vector<Collider*>& movers, Filter accept) {
  const std::size_t n = proxies_.size();
  if (exhaustive_) {
    for (std::size_t i = 0; i < n; ++i) {
      const BroadphaseProxy& p = proxies_[i];
      for (std::size_t j = i + 1; j < n && p.collider; ++j) {
        const BroadphaseProxy& q = proxies_[j];
        if (q.collider && accept(p.flags, q.flags) && p.bounds.overlaps(q.bounds)) out.push_back({p.collider, q.collider});
      }
    }
    return;
  }
  found_.clear();
  for (const Collider* m : movers) {
    const std::size_t i = indexOf(*m);
    const BroadphaseProxy& p = proxies_[i];
    for (std::size_t j = i + 1; j < n && proxies_[j].bounds.min.x <= p.bounds.max.x; ++j) {
      const BroadphaseProxy& q = proxies_[j];
      if (q.collider && accept(p.flags, q.flags) && p.bounds.overlaps(q.bounds)) found_.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
    }
    // Behind it, only those that are not movers: a mover ahead of another finds it going forward.
    for (std::size_t j = i; j-- > 0 && proxies_[j].bounds.min.x >= p.bounds.min.x - widest_;) {
      const BroadphaseProxy& q = proxies_[j];
      if (q.collider && (q.flags & kProxyOnBody) == 0 && accept(q.flags, p.flags) && q.bounds.overlaps(p.bounds)) found_.emplace_back(static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(i));
    }
  }
  std::sort(found_.begin(), found_.end());
  for (const auto& [i, j] : found_) out.push_back({proxies_[i].collider, proxies_[j].collider});
}

}  // namespace eng
