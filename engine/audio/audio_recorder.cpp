/*
 * Grows one buffer to the sample count of the time so far and has the Audio fill only the new
 * tail, keeping what came before.
 */
#include "engine/audio/audio_recorder.h"

#include <cmath>

namespace eng {

AudioRecorder::AudioRecorder(Audio& audio, int sampleRate) : audio_(audio), sampleRate_(sampleRate) {}

void AudioRecorder::advanceTo(double seconds) {
  if (!(seconds > 0.0)) return;
  const auto total = static_cast<std::size_t>(std::llround(seconds * sampleRate_));
  if (total <= samples_.size()) return;
  const std::size_t from = samples_.size();
  samples_.resize(total);
  audio_.render(std::span<float>(samples_).subspan(from));
}

}  // namespace eng
