#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// 1.5 ms: short enough to keep transients, long enough to bend smoothly.
constexpr float kLookAheadSeconds = 0.0015f;

}  // namespace

Limiter::Limiter(int sampleRate, float ceilingDb, float releaseSeconds)
    : ceiling_(std::pow(10.0f, ceilingDb / 20.0f)),
      recover_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {
  const auto window = static_cast<std::size_t>(std::max(1.0f, kLookAheadSeconds * static_cast<float>(sampleRate)));
  // A sample leaves once the window after it has been seen; the detector
  // reports a peak TruePeak::kDelay samples late, so the signal waits that
  // long too.
  delay_.assign(window - 1 + TruePeak::kDelay, 0.0f);
  held_.assign(window, 1.0f);
  smooth_.assign(window, 1.0f);
  sum_ = static_cast<double>(window);
}

int Limiter::latency() const { return static_cast<int>(delay_.size()); }

void Limiter::process(std::span<float> block) {
  const std::size_t window = held_.size();
  for (float& s : block) {
    const float peak = detector_.push(s);
    const std::size_t slot = at_ % window;
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    const float leaving = held_[slot];
    held_[slot] = wanted;
    // Hold: the lowest gain the window needs (searched again only when the
    // lowest one leaves it); fall at once, recover slowly.
    if (wanted <= need_) {
      need_ = wanted;
    } else if (leaving <= need_) {
      need_ = *std::min_element(held_.begin(), held_.end());
    }
    envelope_ = std::min(need_, envelope_ + (1.0f - envelope_) * recover_);
    // Average: every sample of the window under a peak gets at most its gain.
    sum_ += envelope_ - smooth_[slot];
    smooth_[slot] = envelope_;
    const std::size_t d = at_ % delay_.size();
    const float out = delay_[d];
    delay_[d] = s;
    // The sample leaving the delay line is the one the averaged gains cover.
    s = out * std::min(1.0f, static_cast<float>(sum_ / static_cast<double>(window)));
    ++at_;
  }
}

}  // namespace eng
