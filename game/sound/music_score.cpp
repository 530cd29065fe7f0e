// The run's music: eight bars of a light, bouncy tune in C major (C, Am, F,
// G twice) with a soft bass, a plucked arpeggio, a hi-hat on the off-beats
// and a small melody over the second four bars. It sits under the effects.
#include <array>

#include "engine/audio/sequencer.h"
#include "game/sound/sound_bank.h"

namespace {

using eng::Note;
using eng::Tone;
using eng::Wave;

enum Instrument { Bass, Pluck, Lead, Hat };

const Tone kInstruments[] = {
    {.wave = Wave::Triangle, .attack = 0.01f, .decay = 1.5f, .release = 0.08f, .gain = 0.34f},
    {.wave = Wave::Square, .attack = 0.004f, .decay = 7, .release = 0.06f, .gain = 0.07f, .lowpassHz = 2000,
     .pulseWidth = 0.3f},
    {.wave = Wave::Sine, .attack = 0.03f, .decay = 0.8f, .release = 0.12f, .gain = 0.13f, .vibratoHz = 5,
     .vibrato = 0.08f},
    {.wave = Wave::Noise, .hz = 8000, .attack = 0.001f, .decay = 50, .release = 0.02f, .gain = 0.1f, .bandQ = 1.5f},
};

constexpr float kBpm = 112.0f;
constexpr int kBars = 8;

// Root, third and fifth of each bar's chord, as MIDI notes around middle C.
constexpr std::array<std::array<int, 3>, 4> kChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
// The arpeggio walks these chord tones in eighths (3 is the root an octave up).
constexpr std::array<int, 8> kArp{0, 1, 2, 3, 2, 1, 2, 1};
// Melody of bars 5 to 8: beat, length in beats, note.
constexpr std::array<std::array<float, 3>, 12> kMelody{{{16, 1, 76},
                                                         {17, 1, 79},
                                                         {18, 2, 81},
                                                         {20, 1.5f, 79},
                                                         {21.5f, 0.5f, 76},
                                                         {22, 2, 72},
                                                         {24, 1, 77},
                                                         {25, 1, 76},
                                                         {26, 2, 74},
                                                         {28, 1, 74},
                                                         {29, 1, 76},
                                                         {30, 2, 79}}};

}  // namespace

std::vector<float> makeMusic() {
  std::vector<Note> notes;
  for (int bar = 0; bar < kBars; ++bar) {
    const auto& chord = kChords[bar % 4];
    const float at = 4.0f * static_cast<float>(bar);
    notes.push_back({.beat = at, .beats = 1.6f, .midi = static_cast<float>(chord[0] - 24), .instrument = Bass});
    notes.push_back({.beat = at + 2, .beats = 1.6f, .midi = static_cast<float>(chord[0] - 12), .instrument = Bass,
                     .gain = 0.8f});
    for (int i = 0; i < 8; ++i) {
      const int tone = kArp[i];
      const int midi = tone == 3 ? chord[0] + 12 : chord[tone];
      notes.push_back({.beat = at + 0.5f * static_cast<float>(i), .beats = 0.4f, .midi = static_cast<float>(midi),
                       .instrument = Pluck, .gain = i % 2 ? 0.75f : 1.0f});
    }
    for (int beat = 0; beat < 4; ++beat) {
      notes.push_back({.beat = at + static_cast<float>(beat) + 0.5f, .beats = 0.05f, .instrument = Hat});
    }
  }
  for (const auto& [beat, beats, midi] : kMelody) {
    notes.push_back({.beat = beat, .beats = beats, .midi = midi, .instrument = Lead});
  }
  return eng::renderScore({.bpm = kBpm, .beats = 4.0f * kBars, .instruments = kInstruments, .notes = notes});
}
