/*
 * Records haptic pulses in a bounded list and passes them to an optional device, or writes them to
 * the log. Callers enter through pulse(), which checks the switch before play() runs.
 */
#include "engine/services/haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

std::string_view hapticName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Light: return "light";
    case HapticKind::Medium: return "medium";
    case HapticKind::Heavy: return "heavy";
    case HapticKind::Success: return "success";
    case HapticKind::Failure: return "failure";
    case HapticKind::Selection: return "selection";
  }
  return "unknown";
}

RecordingHaptics::RecordingHaptics(const Time* clock, std::size_t capacity)
    : clock_(clock), capacity_(std::max<std::size_t>(1, capacity)) {
  pulses_.reserve(capacity_);  // a pulse mid-run allocates nothing
}

// Counts only the pulses still held, not the dropped ones.
std::size_t RecordingHaptics::count(HapticKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(pulses_.begin(), pulses_.end(), [&](const Pulse& p) { return p.kind == kind; }));
}

void RecordingHaptics::clear() {
  pulses_.clear();
  dropped_ = 0;
}

void RecordingHaptics::play(HapticKind kind) {
  if (pulses_.size() == capacity_) {
    pulses_.erase(pulses_.begin());
    ++dropped_;
  }
  pulses_.push_back({clock_ ? clock_->time : 0.0, kind});
  // Goes through the device's pulse(), so its own switch applies as well as the recorder's.
  if (device_) device_->pulse(kind);
}

void RecordingHaptics::feelOn(Haptics* device) {
  device_ = device;
  // Devices start disabled and would swallow the forwarded pulses.
  if (device_) device_->setEnabled(true);
}

void LogHaptics::play(HapticKind kind) { logLine("haptic: " + std::string(hapticName(kind))); }

}  // namespace eng
