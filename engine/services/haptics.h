// Haptics: the haptic feedback service (impacts, notification pulses).
//
// The game calls one of the six pulses; the master switch (setEnabled) turns
// every pulse into a no-op at the service level, below the game's own mute
// flag. Backends only say how a pulse is felt:
//   RecordingHaptics  keeps each pulse with its game time (tests, reports)
//                     and hands it on to the device that makes it felt
//   LogHaptics        one log line per pulse (native desktop, no motor)
// The web front end adds a navigator.vibrate device of its own.
// A backend is owned by whoever registers it as a scene system
// (ServiceHost) and must outlive the frames that use it.
//
//     auto* h = scene().system<eng::Haptics>();
//     if (h) h->lightImpact();
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

struct Time;

enum class HapticKind { Light, Medium, Heavy, Success, Failure, Selection };

std::string_view hapticName(HapticKind kind);

class Haptics {
 public:
  virtual ~Haptics() = default;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  void lightImpact() { pulse(HapticKind::Light); }
  void mediumImpact() { pulse(HapticKind::Medium); }
  void heavyImpact() { pulse(HapticKind::Heavy); }
  void success() { pulse(HapticKind::Success); }
  void failure() { pulse(HapticKind::Failure); }
  void selection() { pulse(HapticKind::Selection); }
  void pulse(HapticKind kind) {
    if (enabled_) play(kind);
  }

 protected:
  virtual void play(HapticKind kind) = 0;

 private:
  bool enabled_ = false;  // devices start silent until the game switches them on
};

// Keeps the pulses in memory, stamped with game time. Bounded: past
// `capacity` pulses the oldest are dropped (and counted), so a long session
// does not grow without end.
class RecordingHaptics final : public Haptics {
 public:
  struct Pulse {
    double time = 0.0;
    HapticKind kind = HapticKind::Light;
  };

  explicit RecordingHaptics(const Time* clock = nullptr, std::size_t capacity = 4096);
  void setClock(const Time* clock) { clock_ = clock; }
  // Every recorded pulse is also played on `device` (not owned, must outlive
  // this recorder; null: recorded only). The recorder's switch decides.
  void feelOn(Haptics* device);

  const std::vector<Pulse>& pulses() const { return pulses_; }
  std::size_t dropped() const { return dropped_; }
  std::size_t count(HapticKind kind) const;
  void clear();

 protected:
  void play(HapticKind kind) override;

 private:
  const Time* clock_;
  Haptics* device_ = nullptr;
  std::size_t capacity_;
  std::size_t dropped_ = 0;
  std::vector<Pulse> pulses_;
};

class LogHaptics final : public Haptics {
 protected:
  void play(HapticKind kind) override;
};

}  // namespace eng
