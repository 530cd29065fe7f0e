#include "engine/audio/true_peak.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kPhases = 4;

// Hann-windowed sinc for the points 1/4, 2/4 and 3/4 of the way between the
// two middle samples of the window; each phase sums to one.
struct Kernel {
  std::array<std::array<float, TruePeak::kTaps>, kPhases - 1> taps{};
  Kernel() {
    for (int p = 1; p < kPhases; ++p) {
      float sum = 0.0f;
      for (int k = 0; k < TruePeak::kTaps; ++k) {
        // Tap k weighs the sample k back from the newest; the point sits
        // between samples kDelay and kDelay - 1 back.
        const double x = static_cast<double>(TruePeak::kDelay - k) - static_cast<double>(p) / kPhases;
        const double sinc = x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
        const double window = 0.5 + 0.5 * std::cos(M_PI * x / (TruePeak::kDelay + 1));
        taps[p - 1][k] = static_cast<float>(sinc * window);
        sum += taps[p - 1][k];
      }
      for (float& t : taps[p - 1]) t /= sum;
    }
  }
};

const Kernel& kernel() {
  static const Kernel k;
  return k;
}

}  // namespace

TruePeak::TruePeak() { kernel(); }

float TruePeak::push(float sample) {
  history_[next_] = history_[next_ + kTaps] = sample;
  next_ = (next_ + 1) % kTaps;
  // window[j]: the sample kTaps - 1 - j back from the newest.
  const float* window = history_.data() + next_;
  float peak = std::max(std::abs(window[kTaps - 1 - kDelay]), std::abs(window[kTaps - kDelay]));
  for (const auto& phase : kernel().taps) {
    float y = 0.0f;
    for (int k = 0; k < kTaps; ++k) y += phase[k] * window[kTaps - 1 - k];
    peak = std::max(peak, std::abs(y));
  }
  return peak;
}

}  // namespace eng
