// The sound of a stretch of a run, out of the mono 44.1 kHz mix a session
// records (`--audio-out`, AudioRecorder).
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "engine/audio/mixer.h"

namespace scenario {

inline constexpr double kMixRate = eng::kAudioSampleRate;
// The tap that takes the cover down, for a session's input script.
inline const std::string kStartTap = "0.3 tap 540 900\n";

// The samples from `from` to `to` seconds, cut to what was recorded.
inline std::span<const float> between(std::span<const float> all, double from, double to) {
  const auto a = std::min(all.size(), static_cast<std::size_t>(from * kMixRate));
  const auto b = std::min(all.size(), static_cast<std::size_t>(to * kMixRate));
  return all.subspan(a, b - a);
}

}  // namespace scenario
