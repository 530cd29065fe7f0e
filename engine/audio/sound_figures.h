// SoundFigures: what a mix sounds like on paper, for judging it on a phone.
//
//   loudness     integrated, K-weighted and gated (ITU-R BS.1770), in LUFS;
//                -inf for silence or anything under 0.4 s
//   truePeak     the highest point between samples (4x oversampled), dBTP
//   lowShare     share of the energy below 200 Hz (a 4th-order
//                Linkwitz-Riley split), 0..1
//   highPassLoss what a 2nd-order 500 Hz high-pass takes away, in dB: a
//                small speaker's roll-off, roughly
//   dc           the mean sample
//
//     const eng::SoundFigures f = eng::measureSound(samples, 44100);
#pragma once

#include <span>

namespace eng {

struct SoundFigures {
  double loudness = 0.0;
  double truePeak = 0.0;
  double lowShare = 0.0;
  double highPassLoss = 0.0;
  double dc = 0.0;
};

SoundFigures measureSound(std::span<const float> samples, int sampleRate);

}  // namespace eng
