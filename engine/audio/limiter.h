// Limiter: the master bus's last stage, keeping the reconstructed wave (true
// peak, 4x oversampled) under a ceiling without clipping a sample.
//
// A look-ahead gain computer: each sample's needed gain is held for the
// look-ahead and averaged over it, so the gain has already come down,
// smoothly, when the peak arrives; afterwards it recovers over `release`.
// The signal comes out delayed by latency() samples. Allocates only when
// made.
//
//     eng::Limiter limiter(44100, -1.2f);
//     limiter.process(block);   // in place
#pragma once

#include <span>
#include <vector>

#include "engine/audio/true_peak.h"

namespace eng {

class Limiter {
 public:
  Limiter(int sampleRate, float ceilingDb, float releaseSeconds = 0.08f);
  void process(std::span<float> block);
  int latency() const;

 private:
  float ceiling_;
  float recover_;             // share of the way back to 1 a sample
  TruePeak detector_;
  std::vector<float> delay_;  // the signal, aligned with the gains below
  std::vector<float> held_;   // needed gains of the look-ahead window
  std::vector<float> smooth_; // recovered gains, averaged over the window
  std::size_t at_ = 0;
  float need_ = 1.0f;      // the lowest of held_
  float envelope_ = 1.0f;
  double sum_;
};

}  // namespace eng
