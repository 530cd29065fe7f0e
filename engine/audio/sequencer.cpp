#include "engine/audio/sequencer.h"

#include <algorithm>

#include "engine/audio/mixer.h"

namespace eng {

std::vector<float> renderScore(const Score& score) {
  const float beatSeconds = 60.0f / score.bpm;
  const std::size_t length = static_cast<std::size_t>(score.beats * beatSeconds * kAudioSampleRate);
  if (length == 0) return {};
  // Room for the longest tail, folded back onto the start afterwards.
  float tail = 0.0f;
  for (const Note& n : score.notes) {
    if (n.instrument < 0 || n.instrument >= static_cast<int>(score.instruments.size())) continue;
    tail = std::max(tail, (n.beat + n.beats) * beatSeconds + score.instruments[n.instrument].release);
  }
  std::vector<float> out(std::max(length, static_cast<std::size_t>(tail * kAudioSampleRate) + 1), 0.0f);
  std::uint32_t seed = 1;
  for (const Note& n : score.notes) {
    if (n.instrument < 0 || n.instrument >= static_cast<int>(score.instruments.size())) continue;
    Tone t = score.instruments[n.instrument];
    if (t.wave != Wave::Noise) t.hz = noteHz(n.midi);  // noise keeps its band
    t.toHz = 0.0f;
    t.length = n.beats * beatSeconds + t.release;
    t.gain *= n.gain;
    mixTone(t, out, static_cast<std::size_t>(n.beat * beatSeconds * kAudioSampleRate), seed++);
  }
  for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
  out.resize(length);
  return out;
}

}  // namespace eng
