// TruePeak: the loudest point of a signal between its samples, as a
// digital-to-analogue converter would draw it.
//
// Each sample in gives the peak of the stretch that ends kDelay samples
// earlier, read at four points between samples (a windowed-sinc
// interpolation, 12 taps a phase), so a limiter can keep the reconstructed
// wave under its ceiling and a meter can report dBTP.
//
//     eng::TruePeak tp;
//     for (float s : samples) loudest = std::max(loudest, tp.push(s));
#pragma once

#include <array>

namespace eng {

class TruePeak {
 public:
  static constexpr int kTaps = 12;               // input samples each interpolated point reads
  static constexpr int kDelay = kTaps / 2;       // the peak returned lies this many samples back

  TruePeak();
  // The highest absolute value between input samples kDelay and kDelay - 1
  // back, both ends included.
  float push(float sample);

 private:
  // The last kTaps samples twice over, so the window is always one run of
  // memory: the newest at next_ + kTaps - 1, the oldest at next_.
  std::array<float, 2 * kTaps> history_{};
  int next_ = 0;
};

}  // namespace eng
