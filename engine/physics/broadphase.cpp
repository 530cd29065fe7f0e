#include "engine/physics/broadphase.h"

#include "engine/physics/collider.h"

namespace eng {
namespace {
bool before(const BroadphaseProxy& a, const BroadphaseProxy& b) { return a.bounds.min.x < b.bounds.min.x; }
float width(const BroadphaseProxy& p) { return p.bounds.max.x - p.bounds.min.x; }
}  // namespace

Broadphase::Broadphase() {
  proxies_.reserve(1024);
  found_.reserve(256);
}

void Broadphase::add(Collider& c) {
  c.proxy_ = static_cast<int>(proxies_.size());
  proxies_.push_back({{}, &c, 0});
  ++addedSinceSort_;
}

void Broadphase::remove(Collider& c) {
  if (c.proxy_ < 0) return;
  proxies_[indexOf(c)].collider = nullptr;
  c.proxy_ = -1;
  ++holes_;
}

std::size_t Broadphase::indexOf(const Collider& c) const { return static_cast<std::size_t>(c.proxy_); }

BroadphaseProxy& Broadphase::proxy(const Collider& c) { return proxies_[indexOf(c)]; }

void Broadphase::setIndex(std::size_t at) {
  if (Collider* c = proxies_[at].collider) c->proxy_ = static_cast<int>(at);
}

void Broadphase::sortAll() {
  std::erase_if(proxies_, [](const BroadphaseProxy& p) { return p.collider == nullptr; });
  holes_ = 0;
  std::sort(proxies_.begin(), proxies_.end(), before);  // in place, no allocation
  widest_ = 0.0f;
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    setIndex(i);
    widest_ = std::max(widest_, width(proxies_[i]));
  }
  addedSinceSort_ = 0;
}

void Broadphase::squeeze() {
  std::erase_if(proxies_, [](const BroadphaseProxy& p) { return p.collider == nullptr; });
  holes_ = 0;
  for (std::size_t i = 0; i < proxies_.size(); ++i) setIndex(i);
}

// Moves a proxy past strictly greater neighbours on its left, or strictly
// smaller ones on its right; true when it moved.
bool Broadphase::slide(std::size_t at) {
  const BroadphaseProxy moving = proxies_[at];
  widest_ = std::max(widest_, width(moving));
  std::size_t j = at;
  while (j > 0 && before(moving, proxies_[j - 1])) {
    proxies_[j] = proxies_[j - 1];
    setIndex(j--);
  }
  while (j >= at && j + 1 < proxies_.size() && before(proxies_[j + 1], moving)) {
    proxies_[j] = proxies_[j + 1];
    setIndex(j++);
  }
  if (j == at) return false;
  proxies_[j] = moving;
  setIndex(j);
  return true;
}

void Broadphase::place(const std::vector<Collider*>& changed) {
  if (addedSinceSort_ > 32) {
    sortAll();
    return;
  }
  addedSinceSort_ = 0;
  if (holes_ * 2 > proxies_.size()) squeeze();
  // Only strictly inverted neighbours swap, until none is left: the order an
  // insertion sort of the whole list gives, ties kept as they were.
  for (bool moved = true; moved;) {
    moved = false;
    for (const Collider* c : changed) {
      if (c->proxy_ >= 0 && slide(indexOf(*c))) moved = true;
    }
  }
}

}  // namespace eng
