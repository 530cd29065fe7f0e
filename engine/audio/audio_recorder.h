// AudioRecorder: the mix of a loopback Audio, locked to the game's frames.
//
// After each frame, advanceTo(the frames' time so far) mixes exactly the
// samples that frame covers (rounded on the running total, so nothing
// drifts, whatever each frame's own length): a sound a frame starts is
// heard from that frame's place in the recording, as a player would hear
// it. Headless runs write it out with --audio-out.
//
//     eng::AudioRecorder recorder(*audio);
//     runner.setAfterFrame([&](eng::Engine&) { recorder.advanceTo(runner.scriptTime()); });
//     eng::writeWav(path, recorder.samples(), recorder.sampleRate(), error);
#pragma once

#include <span>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

class AudioRecorder {
 public:
  // `audio` must outlive the recorder; a device other than a loopback one
  // records silence.
  explicit AudioRecorder(Audio& audio, int sampleRate = kAudioSampleRate);

  // Mixes up to `seconds` from the start of the recording; a time already
  // passed adds nothing.
  void advanceTo(double seconds);
  std::span<const float> samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }

 private:
  Audio& audio_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace eng
