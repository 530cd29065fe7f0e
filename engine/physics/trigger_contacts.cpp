#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {
namespace {

// Released colliders have left the world too (onDisable ran at destroy).
bool inWorld(const Collider* c) { return c && !c->isReleased() && c->inWorld(); }

}  // namespace

TriggerContacts::TriggerContacts() {
  pairs_.reserve(256);
  now_.reserve(256);
  events_.reserve(256);
  exits_.reserve(256);
}

void TriggerContacts::count(const std::vector<Pair>& pairs, int by) {
  for (const Pair& p : pairs) {
    p.a->triggerPairs_ += by;
    p.b->triggerPairs_ += by;
  }
}

void TriggerContacts::beginStep() { now_.clear(); }

void TriggerContacts::overlapping(Collider& a, Collider& b) {
  Collider* lo = &a;
  Collider* hi = &b;
  if (hi->id_ < lo->id_) std::swap(lo, hi);
  now_.push_back({(std::uint64_t(lo->id_) << 32) | hi->id_, lo, hi});
}

void TriggerContacts::endStep() {
  events_.clear();
  exits_.clear();
  std::sort(now_.begin(), now_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // Merge the two sorted lists: keys only in `now_` entered, only in `pairs_` left.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < now_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < now_.size() && now_[i].key < pairs_[j].key)) {
      queue(now_[i++], true);
    } else if (i == now_.size() || pairs_[j].key < now_[i].key) {
      queue(pairs_[j++], false);
    } else {
      ++i;
      ++j;
    }
  }
  // Enters before exits, so a runner crossing from one volume into the next
  // never sees both counts at zero.
  events_.insert(events_.end(), exits_.begin(), exits_.end());
  count(pairs_, -1);
  count(now_, 1);
  pairs_.swap(now_);
}

void TriggerContacts::queue(const Pair& p, bool enter) {
  // The side carrying a body (the mover) hears first.
  const bool swap = !p.a->attachedRigidbody() && p.b->attachedRigidbody();
  Collider* first = swap ? p.b : p.a;
  Collider* second = swap ? p.a : p.b;
  (enter ? events_ : exits_).push_back({Ref<Collider>(first), Ref<Collider>(second), enter});
}

void TriggerContacts::forget(const Collider& c) {
  if (c.triggerPairs_ == 0) return;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    --p.a->triggerPairs_;
    --p.b->triggerPairs_;
    return true;
  });
}

void TriggerContacts::dispatch() {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!inWorld(a) || !inWorld(b)) continue;
    deliver(*a, *b, e.enter);
    if (!inWorld(a) || !inWorld(b)) continue;
    deliver(*b, *a, e.enter);
  }
  events_.clear();
}

void TriggerContacts::deliver(Collider& self, Collider& other, bool enter) {
  Object& own = self.object();
  Rigidbody* body = self.attachedRigidbody();
  notify(own, other, enter);
  if (body && &body->object() != &own && !self.isReleased()) notify(body->object(), other, enter);
}

void TriggerContacts::notify(Object& o, Collider& other, bool enter) {
  // Index loop with a fixed count: handlers may add components.
  const std::size_t n = o.components().size();
  for (std::size_t k = 0; k < n && k < o.components().size(); ++k) {
    if (other.isReleased()) return;
    Component* c = o.components()[k].get();
    if (c->isReleased() || !c->isLive()) continue;
    if (enter) {
      c->onTriggerEnter(other);
    } else {
      c->onTriggerExit(other);
    }
  }
}

}  // namespace eng
