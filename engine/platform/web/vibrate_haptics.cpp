/*
 * Turns each haptic kind into a fixed list of on and off times and passes it to navigator.vibrate
 * as a pointer and a count. The JavaScript side divides the pointer by four to index HEAP32, so
 * the patterns must remain arrays of 32-bit int.
 */
#include "engine/platform/web/vibrate_haptics.h"

#include <emscripten/emscripten.h>

#include <array>
#include <span>

EM_JS(int, tresses_can_vibrate, (), { return typeof navigator !== "undefined" && "vibrate" in navigator ? 1 : 0; });

EM_JS(void, tresses_vibrate, (const int* pattern, int count), {
  if (typeof navigator === "undefined" || !("vibrate" in navigator)) return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  var ms = [];
  for (var i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
  try {
    navigator.vibrate(ms);
  } catch (e) {
  }
});

namespace eng {
namespace {

// On/off times in milliseconds. Impacts are single taps of rising length;
// success is two quick taps, failure three heavier ones, selection a tick.
constexpr std::array kLight{12};
constexpr std::array kMedium{22};
constexpr std::array kHeavy{40};
// Taps of 18 and 28 ms around a 70 ms pause, 116 ms in all.
constexpr std::array kSuccess{18, 70, 28};
constexpr std::array kFailure{35, 60, 35, 60, 50};
constexpr std::array kSelection{6};

// The spans point at arrays with static storage, so they stay valid after the return.
std::span<const int> pattern(HapticKind kind) {
  switch (kind) {
    case HapticKind::Light: return kLight;
    case HapticKind::Medium: return kMedium;
    case HapticKind::Heavy: return kHeavy;
    case HapticKind::Success: return kSuccess;
    case HapticKind::Failure: return kFailure;
    case HapticKind::Selection: return kSelection;
  }
  // Reached only by a value outside the enumerators.
  return kLight;
}

}  // namespace

bool VibrateHaptics::available() { return tresses_can_vibrate() != 0; }

void VibrateHaptics::play(HapticKind kind) {
  const std::span<const int> p = pattern(kind);
  tresses_vibrate(p.data(), static_cast<int>(p.size()));
}

}  // namespace eng
