#include "engine/physics/broadphase.h"

#include <algorithm>

namespace eng {
namespace {
bool before(const BroadphaseProxy& a, const BroadphaseProxy& b) { return a.bounds.min.x < b.bounds.min.x; }
}  // namespace

Broadphase::Broadphase() { proxies_.reserve(1024); }

void Broadphase::add(Collider& c) {
  proxies_.push_back({{}, &c, 0});
  ++addedSinceSort_;
}

void Broadphase::remove(const Collider& c) {
  std::erase_if(proxies_, [&](const BroadphaseProxy& p) { return p.collider == &c; });
}

void Broadphase::sort() {
  if (addedSinceSort_ > 32) {
    std::sort(proxies_.begin(), proxies_.end(), before);  // in place, no allocation
  } else {
    for (std::size_t i = 1; i < proxies_.size(); ++i) {
      if (!before(proxies_[i], proxies_[i - 1])) continue;
      const BroadphaseProxy moving = proxies_[i];
      std::size_t j = i;
      for (; j > 0 && before(moving, proxies_[j - 1]); --j) proxies_[j] = proxies_[j - 1];
      proxies_[j] = moving;
    }
  }
  addedSinceSort_ = 0;
}

}  // namespace eng
