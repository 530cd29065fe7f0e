/*
 * Assignment and reset() both set value_ before calling record(), because record() copies value_
 * into the timeline entry.
 */
#include "game/core/tracked_string.h"

#include "engine/core/scene.h"

// Room for the whole bound, so a state change mid-run never allocates.
TrackedString::TrackedString(std::string_view initial) : value_(initial) {
  timeline_.reserve(kCapacity);
  record();
}

TrackedString& TrackedString::operator=(std::string_view value) {
  if (value_ == value) return *this;
  value_.assign(value.data(), value.size());
  record();
  return *this;
}

void TrackedString::reset(std::string_view value) {
  value_.assign(value.data(), value.size());
  timeline_.clear();
  record();
}

void TrackedString::record() {
  // At 4096 entries the oldest is dropped before the new one goes in, so the vector stays within
  // its reserved room.
  if (timeline_.size() == kCapacity) timeline_.erase(timeline_.begin());
  const eng::Scene* scene = eng::Scene::current();
  timeline_.push_back({scene ? scene->time().time : 0.0, value_});
}
