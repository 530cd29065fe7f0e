// The music: four short loops on one plan, eight bars of four chords twice
// with a bass, a held chord, a plucked arpeggio, a hi-hat on the off-beats
// and a small melody over the second four bars. Each tune sets its own tempo, chords,
// arpeggio and melody:
//   early   C major, bright and bouncy (levels 1-5)
//   middle  F major, a step quicker (6-10)
//   late    D major, driving (11-15)
//   menu    A minor, slow and soft, without the hat (cover and end screens)
// The bass sits an octave up from a band's, a saw whose harmonics carry it
// on a phone speaker, and the arpeggio plays above middle C.
#include <array>
#include <span>

#include "engine/audio/sequencer.h"
#include "game/sound/sound_bank.h"

namespace {

using eng::Note;
using eng::Tone;
using eng::Wave;

enum Instrument { Bass, Pluck, Lead, Hat, Pad };

const Tone kInstruments[] = {
    {.wave = Wave::Saw, .attack = 0.01f, .decay = 2.5f, .release = 0.08f, .gain = 0.06f, .lowpassHz = 1400},
    {.wave = Wave::Square, .attack = 0.004f, .decay = 7, .release = 0.06f, .gain = 0.16f, .lowpassHz = 3000,
     .pulseWidth = 0.3f},
    {.wave = Wave::Sine, .attack = 0.03f, .decay = 0.8f, .release = 0.12f, .gain = 0.08f, .vibratoHz = 5,
     .vibrato = 0.08f},
    {.wave = Wave::Noise, .hz = 8000, .attack = 0.001f, .decay = 50, .release = 0.02f, .gain = 0.12f, .bandQ = 1.5f},
    {.wave = Wave::Triangle, .attack = 0.12f, .decay = 0.4f, .release = 0.25f, .gain = 0.09f, .tremoloHz = 4,
     .tremolo = 0.2f},
};

constexpr int kBars = 8;

struct Phrase {
  float beat, beats, midi;
};

struct Tune {
  float bpm;
  // Root, third and fifth of each bar's chord, as MIDI notes around middle C.
  std::array<std::array<int, 3>, 4> chords;
  // The arpeggio walks these chord tones in eighths (3 is the root an octave up).
  std::array<int, 8> arp;
  std::span<const Phrase> melody;  // bars 5 to 8
  float hat;                       // 0: none
};

constexpr Phrase kEarlyMelody[] = {{16, 1, 76}, {17, 1, 79},    {18, 2, 81},     {20, 1.5f, 79},
                                   {21.5f, 0.5f, 76}, {22, 2, 72}, {24, 1, 77}, {25, 1, 76},
                                   {26, 2, 74}, {28, 1, 74},    {29, 1, 76},     {30, 2, 79}};
constexpr Phrase kMiddleMelody[] = {{16, 1.5f, 81}, {17.5f, 0.5f, 79}, {18, 2, 77}, {20, 1, 76}, {21, 1, 77},
                                    {22, 2, 79},    {24, 1, 74},       {25, 1, 77}, {26, 2, 81}, {28, 1.5f, 82},
                                    {29.5f, 0.5f, 81}, {30, 2, 77}};
constexpr Phrase kLateMelody[] = {{16, 0.5f, 78}, {16.5f, 0.5f, 81}, {17, 1, 86}, {18, 1, 85}, {19, 1, 81},
                                  {20, 1, 83},    {21, 1, 78},       {22, 2, 79}, {24, 0.5f, 79}, {24.5f, 0.5f, 83},
                                  {25, 1, 86},    {26, 2, 83},       {28, 1, 81}, {29, 1, 85}, {30, 2, 86}};
constexpr Phrase kMenuMelody[] = {{16, 2, 76}, {18, 2, 72}, {20, 3, 74}, {24, 2, 72}, {26, 2, 71}, {28, 4, 69}};

constexpr Tune kEarly{112, {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}}, {0, 1, 2, 3, 2, 1, 2, 1},
                      kEarlyMelody, 0.1f};
constexpr Tune kMiddle{120, {{{53, 57, 60}, {60, 64, 67}, {62, 65, 69}, {58, 62, 65}}}, {0, 2, 1, 2, 3, 2, 1, 2},
                       kMiddleMelody, 0.1f};
constexpr Tune kLate{132, {{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}}, {0, 1, 2, 1, 3, 1, 2, 1},
                     kLateMelody, 0.12f};
constexpr Tune kMenu{92, {{{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}}}, {0, 1, 2, 3, 2, 3, 2, 1},
                     kMenuMelody, 0.0f};

const Tune& tuneOf(Loop loop) {
  switch (loop) {
    case Loop::MusicMiddle: return kMiddle;
    case Loop::MusicLate: return kLate;
    case Loop::MusicMenu: return kMenu;
    default: return kEarly;
  }
}

}  // namespace

eng::ScoreRender startMusic(Loop loop) {
  const Tune& tune = tuneOf(loop);
  std::vector<Note> notes;
  for (int bar = 0; bar < kBars; ++bar) {
    const auto& chord = tune.chords[bar % 4];
    const float at = 4.0f * static_cast<float>(bar);
    const auto root = static_cast<float>(chord[0] - 12);
    notes.push_back({.beat = at, .beats = 1.6f, .midi = root, .instrument = Bass});
    notes.push_back({.beat = at + 2, .beats = 1.6f, .midi = root + 12, .instrument = Bass, .gain = 0.7f});
    // The chord held softly over the bar, so the bars without the melody are not thin.
    for (const int tone : {chord[1], chord[2]}) {
      notes.push_back({.beat = at, .beats = 3.6f, .midi = static_cast<float>(tone + 12), .instrument = Pad,
                       .gain = bar < kBars / 2 ? 1.0f : 0.6f});
    }
    for (int i = 0; i < 8; ++i) {
      const int tone = tune.arp[i];
      const int midi = (tone == 3 ? chord[0] + 12 : chord[tone]) + 12;
      notes.push_back({.beat = at + 0.5f * static_cast<float>(i), .beats = 0.4f, .midi = static_cast<float>(midi),
                       .instrument = Pluck, .gain = i % 2 ? 0.75f : 1.0f});
    }
    if (tune.hat <= 0.0f) continue;
    for (int beat = 0; beat < 4; ++beat) {
      notes.push_back({.beat = at + static_cast<float>(beat) + 0.5f, .beats = 0.05f, .instrument = Hat,
                       .gain = tune.hat / 0.1f});
    }
  }
  for (const Phrase& p : tune.melody) {
    notes.push_back({.beat = p.beat, .beats = p.beats, .midi = p.midi, .instrument = Lead});
  }
  return eng::ScoreRender({.bpm = tune.bpm, .beats = 4.0f * kBars, .instruments = kInstruments, .notes = notes});
}

std::vector<float> makeMusic(Loop loop) {
  eng::ScoreRender render = startMusic(loop);
  render.step(static_cast<std::size_t>(-1));
  return render.take();
}
