// Broad phase: which colliders may touch, by sort and sweep along x.
//
// Levels are long along x and narrow across, so intervals on x separate
// almost everything. Proxies keep their order from step to step and are
// re-sorted by insertion (nearly sorted input: linear time); a large batch of
// new proxies is sorted from scratch. findPairs walks the sorted list and
// reports each pair whose world bounds overlap and which the filter accepts;
// the filter sees only the proxies' flags, so rejected pairs cost nothing
// beyond the interval test. Exhaustive mode tests every pair instead (the
// baseline the benchmark measures against). Nothing allocates once the
// vectors have grown. Proxies point at colliders the world keeps registered.
//
//     broadphase.sort();
//     broadphase.findPairs(pairs, [](std::uint8_t a, std::uint8_t b) {
//       return ((a | b) & kProxyOnBody) != 0;
//     });
#pragma once

#include <cstdint>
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
  Collider* collider = nullptr;
  std::uint8_t flags = 0;
};

struct ColliderPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
};

class Broadphase {
 public:
  Broadphase();

  void add(Collider& c);
  void remove(const Collider& c);
  std::vector<BroadphaseProxy>& proxies() { return proxies_; }
  const std::vector<BroadphaseProxy>& proxies() const { return proxies_; }

  void setExhaustive(bool exhaustive) { exhaustive_ = exhaustive; }
  bool exhaustive() const { return exhaustive_; }

  // Orders the proxies by the low x of their bounds.
  void sort();
  // Appends to `out` every overlapping pair the filter accepts.
  template <class Filter> void findPairs(std::vector<ColliderPair>& out, Filter accept) const;

 private:
  std::vector<BroadphaseProxy> proxies_;
  std::size_t addedSinceSort_ = 0;
  bool exhaustive_ = false;
};

template <class Filter>
void Broadphase::findPairs(std::vector<ColliderPair>& out, Filter accept) const {
  const std::size_t n = proxies_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const BroadphaseProxy& p = proxies_[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      const BroadphaseProxy& q = proxies_[j];
      if (!exhaustive_ && q.bounds.min.x > p.bounds.max.x) break;  // sorted: none further can touch
      if (!accept(p.flags, q.flags) || !p.bounds.overlaps(q.bounds)) continue;
      out.push_back({p.collider, q.collider});
    }
  }
}

}  // namespace eng
