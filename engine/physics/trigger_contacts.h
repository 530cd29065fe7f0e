// Trigger contacts: which trigger pairs overlap, and the enter / exit events
// that follow when that changes.
//
// During a step the world reports every qualifying pair that overlaps now
// (beginStep, overlapping..., endStep); endStep compares with the previous
// step and queues an enter for each new pair and an exit for each pair that
// stopped overlapping. dispatch() then delivers them, after the step: enters
// first, then exits, each in pair order. An event goes to every live
// component of both colliders' objects, and of the attached body's object
// when the collider sits on a child; the side carrying a body hears first.
// forget() ends a collider's pairs at once and silently (deactivation,
// disabling, destruction); each collider counts its pairs, so forgetting one
// that touches nothing (most of a level going at once) costs nothing.
// Handlers may destroy or deactivate anything: an event is skipped from the
// moment either collider has left the world (its pair has ended silently),
// also between its two sides, and a component that is no longer live hears
// nothing.
//
//     contacts.beginStep();
//     contacts.overlapping(a, b);   // for each overlapping pair
//     contacts.endStep();
//     contacts.dispatch();
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Collider;
class Object;

class TriggerContacts {
 public:
  TriggerContacts();

  void beginStep();
  void overlapping(Collider& a, Collider& b);
  void endStep();
  void dispatch();
  // Ends every pair of `c` without events; its queued events are skipped
  // because `c` has left the world.
  void forget(const Collider& c);

  std::size_t pairCount() const { return pairs_.size(); }
  std::size_t queuedEvents() const { return events_.size(); }

 private:
  struct Pair {
    std::uint64_t key;
    Collider* a;
    Collider* b;
  };
  struct Event {
    Ref<Collider> a;
    Ref<Collider> b;
    bool enter;
  };

  static void count(const std::vector<Pair>& pairs, int by);
  void queue(const Pair& p, bool enter);
  void deliver(Collider& self, Collider& other, bool enter);
  void notify(Object& o, Collider& other, bool enter);

  std::vector<Pair> pairs_;  // overlapping as of the last step, by key
  std::vector<Pair> now_;    // being collected this step
  std::vector<Event> events_;  // enters, then the exits appended at endStep
  std::vector<Event> exits_;
};

}  // namespace eng
