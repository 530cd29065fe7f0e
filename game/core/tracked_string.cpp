/*
 * Compares before storing, so assigning text adds an entry only for a real change, while the
 * constructor and reset always add one.
 */
#include "game/core/tracked_string.h"

#include "engine/core/time.h"

const eng::Time* TrackedString::clock_ = nullptr;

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
  // Dropping the oldest entry first keeps the size within the reserved room; after that the
  // timeline no longer begins with the starting value.
  if (timeline_.size() == kCapacity) timeline_.erase(timeline_.begin());
  timeline_.push_back({clock_ ? clock_->time : 0.0, value_});
}
