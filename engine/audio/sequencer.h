// Sequencer: a short piece of music written as notes, rendered into a
// buffer that loops without a seam.
//
// A Score is a tempo, a length in beats, a few instruments (Tone templates
// whose pitch and length each note replaces; noise keeps its band) and the
// notes. A note that rings past the end of the loop is carried over to its
// start, so the loop sounds the same on every pass.
//
// renderScore makes it at once; a ScoreRender makes it a share at a time
// (a frame's worth while the game runs), with the same result.
//
//     const eng::Tone pluck{.wave = eng::Wave::Triangle, .decay = 6, .gain = 0.2f};
//     const eng::Note notes[] = {{.beat = 0, .beats = 1, .midi = 60}, {.beat = 1, .beats = 1, .midi = 64}};
//     std::vector<float> loop = eng::renderScore({.bpm = 120, .beats = 4, .instruments = {&pluck, 1}, .notes = notes});
//
//     eng::ScoreRender render(score);
//     if (render.step(100000)) use(render.take());   // once a frame until it is done
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/synth.h"

namespace eng {

struct Note {
  float beat = 0.0f;   // start, in beats from the loop's start
  float beats = 1.0f;  // length in beats (the instrument's release comes on top)
  float midi = 60.0f;  // pitch as a MIDI note number
  int instrument = 0;
  float gain = 1.0f;   // scales the instrument's gain
};

struct Score {
  float bpm = 120.0f;
  float beats = 16.0f;  // the loop's length
  std::span<const Tone> instruments;
  std::span<const Note> notes;
};

class ScoreRender {
 public:
  // Keeps its own copy of what it needs from `score`.
  explicit ScoreRender(const Score& score);
  // Renders whole notes until at least `samples` samples of them are done
  // (one note at the least); true once the loop is complete.
  bool step(std::size_t samples);
  bool done() const { return next_ >= tones_.size(); }
  // The finished loop (empty before it is done); the render is spent.
  std::vector<float> take();

 private:
  struct Placed {
    Tone tone;
    std::size_t offset;
  };
  std::vector<Placed> tones_;
  std::vector<float> out_;
  std::size_t length_ = 0;
  std::size_t next_ = 0;
};

std::vector<float> renderScore(const Score& score);

}  // namespace eng
