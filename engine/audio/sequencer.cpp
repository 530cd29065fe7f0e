/*
 * Turns a score's notes into tones with sample offsets up front, then mixes them in order into a
 * buffer longer than the loop. Once the last is in, taking the result folds the overhang back onto
 * the start.
 */
#include "engine/audio/sequencer.h"

#include <algorithm>

#include "engine/audio/mixer.h"

namespace eng {

ScoreRender::ScoreRender(const Score& score) {
  const float beatSeconds = 60.0f / score.bpm;
  length_ = static_cast<std::size_t>(score.beats * beatSeconds * kAudioSampleRate);
  // With no tones stored the render counts as done at once, and take returns an empty loop.
  if (length_ == 0) return;
  // Room for the longest tail, folded back onto the start at the end.
  std::size_t end = length_;
  for (const Note& n : score.notes) {
    if (n.instrument < 0 || n.instrument >= static_cast<int>(score.instruments.size())) continue;
    Tone t = score.instruments[n.instrument];
    if (t.wave != Wave::Noise) t.hz = noteHz(n.midi);  // noise keeps its band
    t.toHz = 0.0f;
    t.length = n.beats * beatSeconds + t.release;
    t.gain *= n.gain;
    const auto offset = static_cast<std::size_t>(n.beat * beatSeconds * kAudioSampleRate);
    end = std::max(end, offset + static_cast<std::size_t>(t.length * kAudioSampleRate) + 1);
    tones_.push_back({t, offset});
  }
  out_.assign(end, 0.0f);
}

bool ScoreRender::step(std::size_t samples) {
  std::size_t rendered = 0;
  while (!done() && (rendered == 0 || rendered < samples)) {
    const Placed& p = tones_[next_];
    // Each note has its own noise, numbered in the score's order.
    mixTone(p.tone, out_, p.offset, static_cast<std::uint32_t>(next_ + 1));
    rendered += static_cast<std::size_t>(p.tone.length * kAudioSampleRate) + 1;
    ++next_;
  }
  return done();
}

std::vector<float> ScoreRender::take() {
  if (!done() || length_ == 0) return {};
  // With a loop of 88200 samples, sample 90000 is added to sample 1800. The remainder also handles
  // a tail longer than the whole loop, which wraps more than once.
  for (std::size_t i = length_; i < out_.size(); ++i) out_[i % length_] += out_[i];
  out_.resize(length_);
  return std::move(out_);
}

std::vector<float> renderScore(const Score& score) {
  ScoreRender render(score);
  // The largest possible share, so a single call renders every note.
  render.step(static_cast<std::size_t>(-1));
  return render.take();
}

}  // namespace eng
