/*
 * Measures a finished mono sound: loudness, true peak, DC offset and how its energy splits between
 * low and high frequencies. Loudness makes its own pass through two weighting filters and a gate
 * over overlapping blocks; the other figures share a second pass, each with its own filter state.
 * Silence gives minus infinity for the two decibel levels and 0 for the rest, so no logarithm of
 * zero is taken.
 */
#include "engine/audio/sound_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/true_peak.h"

namespace eng {

namespace {

// A second-order filter whose z1 and z2 carry over from sample to sample, so each signal needs its
// own instance, fed in order.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// Butterworth sections (Q 0.7071) at `hz`.
Biquad butterworth(double hz, int rate, bool high) {
  // The tangent makes up for the frequency warping of the bilinear transform, so the cutoff lands
  // at `hz` at any rate.
  const double k = std::tan(M_PI * hz / rate);
  const double q = M_SQRT1_2;
  const double norm = 1.0 / (1.0 + k / q + k * k);
  Biquad f;
  f.b0 = (high ? 1.0 : k * k) * norm;
  f.b1 = (high ? -2.0 : 2.0) * f.b0;
  f.b2 = f.b0;
  f.a1 = 2.0 * (k * k - 1.0) * norm;
  f.a2 = (1.0 - k / q + k * k) * norm;
  return f;
}

// The two K-weighting stages, designed for any rate from the standard's
// analogue prototype: a high shelf (the head) and a high-pass.
Biquad kShelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(M_PI * f0 / rate);
  // The shelf's gain as a ratio, about 1.585: high frequencies rise by that much while the lowest
  // pass unchanged.
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0;
  f.b1 = 2.0 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / q + k * k) / a0;
  return f;
}

Biquad kHighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(M_PI * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  Biquad f;
  // Not divided by a0, unlike the shelf, so the passband gain is a0 itself: about 1.005 at 48000
  // Hz.
  f.b0 = 1.0;
  f.b1 = -2.0;
  f.b2 = 1.0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / q + k * k) / a0;
  return f;
}

double lufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

// 400 ms blocks every 100 ms; the absolute gate at -70 LUFS, then the
// relative one 10 LU under the blocks that passed it.
double integratedLoudness(std::span<const float> samples, int rate) {
  Biquad shelf = kShelf(rate), high = kHighPass(rate);
  const auto step = static_cast<std::size_t>(rate / 10);
  std::vector<double> quarters;  // mean square of each 100 ms
  double sum = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double y = high.run(shelf.run(samples[i]));
    sum += y * y;
    // A last stretch shorter than 100 ms is never pushed, so it does not count.
    if ((i + 1) % step == 0) {
      quarters.push_back(sum / static_cast<double>(step));
      sum = 0.0;
    }
  }
  std::vector<double> blocks;
  // Each block averages four neighbouring stretches. A sound under 400 ms yields no block and
  // measures minus infinity.
  for (std::size_t i = 3; i < quarters.size(); ++i) {
    blocks.push_back((quarters[i - 3] + quarters[i - 2] + quarters[i - 1] + quarters[i]) / 4.0);
  }
  const auto gatedMean = [&blocks](double gate) {
    double total = 0.0;
    int count = 0;
    for (const double b : blocks) {
      // The test for zero comes first, since a silent block has no logarithm.
      if (b > 0.0 && lufs(b) > gate) {
        total += b;
        ++count;
      }
    }
    return count ? total / count : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0.0) return -std::numeric_limits<double>::infinity();
  // If the blocks past the first gate average -20 LUFS, this one drops those at or below -30, so
  // pauses do not pull the figure down.
  const double relative = gatedMean(lufs(absolute) - 10.0);
  return relative > 0.0 ? lufs(relative) : -std::numeric_limits<double>::infinity();
}

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace

SoundFigures measureSound(std::span<const float> samples, int sampleRate) {
  SoundFigures f;
  f.loudness = integratedLoudness(samples, sampleRate);
  TruePeak detector;
  double peak = 0.0, sum = 0.0, energy = 0.0, low = 0.0, high = 0.0;
  // Two sections in a row double the slope; the copy is taken before any sample, so both start
  // from rest.
  Biquad low1 = butterworth(200, sampleRate, false), low2 = low1;
  Biquad high500 = butterworth(500, sampleRate, true);
  for (const float s : samples) {
    peak = std::max(peak, static_cast<double>(detector.push(s)));
    sum += s;
    energy += static_cast<double>(s) * s;
    const double l = low2.run(low1.run(s));
    low += l * l;
    const double h = high500.run(s);
    high += h * h;
  }
  // The last few samples still in the detector's window.
  for (int i = 0; i < TruePeak::kTaps; ++i) peak = std::max(peak, static_cast<double>(detector.push(0.0f)));
  f.truePeak = peak > 0.0 ? decibels(peak) : -std::numeric_limits<double>::infinity();
  f.dc = samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
  f.lowShare = energy > 0.0 ? low / energy : 0.0;
  // The level lost by cutting below 500 Hz: if a tenth of the energy remains, the loss is 10 dB.
  f.highPassLoss = energy > 0.0 && high > 0.0 ? 10.0 * std::log10(energy / high) : 0.0;
  return f;
}

}  // namespace eng
