// Sounds made from parameters: envelopes that never click, loops without a
// seam, scores whose tails come round to the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/sequencer.h"
#include "engine/audio/synth.h"

namespace {

// Largest distance from zero in either direction, so a negative swing counts as much as a positive
// one. An empty buffer gives 0, the same as silence, so check the size first where that matters.
float peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (const float x : s) p = std::max(p, std::abs(x));
  return p;
}

}  // namespace

TEST(Synth, EveryWaveStartsAndEndsSilentAndStaysWithinItsGain) {
  const struct {
    const char* name;
    eng::Tone tone;
  } rows[] = {
      {"sine", {.wave = eng::Wave::Sine, .hz = 440, .length = 0.2f}},
      {"triangle glide", {.wave = eng::Wave::Triangle, .hz = 200, .toHz = 3000, .length = 0.3f}},
      {"square", {.wave = eng::Wave::Square, .hz = 3000, .length = 0.2f, .pulseWidth = 0.3f}},
      {"saw vibrato", {.wave = eng::Wave::Saw, .hz = 5000, .length = 0.2f, .vibratoHz = 6, .vibrato = 1}},
      {"noise", {.wave = eng::Wave::Noise, .hz = 2000, .toHz = 300, .length = 0.2f, .bandQ = 0.5f}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const eng::Tone layers[] = {row.tone};
    const std::vector<float> s = eng::synthesize(layers);
    // Stops the test here when too little was made, because front() and back() below are undefined
    // on an empty vector.
    ASSERT_GT(s.size(), 100u);
    EXPECT_NEAR(s.front(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
    EXPECT_GT(peak(s), 0.1f);
    // Measured against each row's own gain, with 15 per cent of headroom over it.
    EXPECT_LE(peak(s), row.tone.gain * 1.15f);
  }
}

TEST(Synth, NoiseIsTheSameOnEveryStart) {
  const eng::Tone layers[] = {{.wave = eng::Wave::Noise, .hz = 1000, .length = 0.1f}};
  // Two separate calls must agree sample for sample, so the noise may not depend on anything left
  // over from an earlier call.
  EXPECT_EQ(eng::synthesize(layers), eng::synthesize(layers));
}

TEST(Synth, ASeamlessLoopJoinsItsEndToItsStart) {
  // No attack or release: a fade at either end would make the ends quiet and hide a bad join.
  const eng::Tone layers[] = {{.wave = eng::Wave::Sine, .hz = 437, .length = 1.2f, .attack = 0, .release = 0}};
  std::vector<float> loop = eng::synthesize(layers);
  eng::makeSeamless(loop, 0.2f);
  // The 0.2 s of overlap comes off the length: 1.2 s goes in and 1.0 s comes out.
  EXPECT_NEAR(static_cast<float>(loop.size()) / eng::kAudioSampleRate, 1.0f, 0.001f);
  // Across the join the wave moves no more than within it (a click would).
  const float step = 2.0f * 3.1415927f * 437.0f / eng::kAudioSampleRate * 0.5f;
  // The step is the steepest move between neighbouring samples of a 437 Hz sine of amplitude 0.5,
  // with a tenth added as tolerance.
  EXPECT_LE(std::abs(loop.front() - loop.back()), step * 1.1f);
}

TEST(Synth, NormalizingSetsThePeakAndLeavesSilenceAlone) {
  std::vector<float> s{0.0f, 0.1f, -0.4f, 0.2f};
  // The peak is the negative sample, 0.4 in size, so everything is scaled by 0.5 / 0.4 = 1.25 and
  // 0.1 becomes 0.125.
  eng::normalizePeak(s, 0.5f);
  EXPECT_FLOAT_EQ(peak(s), 0.5f);
  EXPECT_FLOAT_EQ(s[1], 0.125f);
  std::vector<float> quiet(10, 0.0f);
  eng::normalizePeak(quiet, 0.5f);
  EXPECT_EQ(peak(quiet), 0.0f);
}

TEST(Sequencer, TheLoopLastsItsBeatsAndANoteRingingPastTheEndComesRoundToTheStart) {
  const eng::Tone pluck{.wave = eng::Wave::Sine, .release = 0.05f, .gain = 0.5f};
  const eng::Note last[] = {{.beat = 3.5f, .beats = 1.0f, .midi = 69}};
  const std::vector<float> loop = eng::renderScore({.bpm = 120, .beats = 4, .instruments = {&pluck, 1}, .notes = last});
  EXPECT_EQ(loop.size(), static_cast<std::size_t>(2.0 * eng::kAudioSampleRate));
  // The note starts at 1.75 s and holds for 0.5 s: its second half sounds at 0 to 0.25 s.
  const std::vector<float> head(loop.begin(), loop.begin() + eng::kAudioSampleRate / 5);
  // From 0.5 s to 1 s. The wrapped note ends at 0.25 s and its release at 0.3 s, so exact zero is
  // expected.
  const std::vector<float> middle(loop.begin() + eng::kAudioSampleRate / 2, loop.begin() + eng::kAudioSampleRate);
  EXPECT_GT(peak(head), 0.4f);
  EXPECT_EQ(peak(middle), 0.0f);
}

TEST(Sequencer, NotesOfAMissingInstrumentAreLeftOut) {
  const eng::Tone pluck{.gain = 0.5f};
  // The score has one instrument, index 0, so index 3 points past the list.
  const eng::Note notes[] = {{.beat = 0, .instrument = 3}};
  const std::vector<float> loop = eng::renderScore({.bpm = 120, .beats = 1, .instruments = {&pluck, 1}, .notes = notes});
  EXPECT_EQ(peak(loop), 0.0f);
}

TEST(Sequencer, RenderedAShareAtATimeItIsTheSameLoopAsAllAtOnce) {
  const eng::Tone instruments[] = {{.wave = eng::Wave::Triangle, .decay = 4, .gain = 0.3f},
                                   {.wave = eng::Wave::Noise, .hz = 6000, .decay = 40, .gain = 0.2f}};
  std::vector<eng::Note> notes;
  // Notes start every half beat and last 1.5, so they overlap across shares; the last runs from
  // beat 7.5 to 9 and wraps past the end at 8.
  for (int i = 0; i < 16; ++i) {
    notes.push_back({.beat = 0.5f * static_cast<float>(i), .beats = 1.5f, .midi = 60.0f + static_cast<float>(i % 5),
                     .instrument = i % 2});
  }
  const eng::Score score{.bpm = 120, .beats = 8, .instruments = instruments, .notes = notes};
  eng::ScoreRender render(score);
  // Starts at 1 because the call that finishes the render does not enter the loop body.
  int steps = 1;
  while (!render.step(20000)) ++steps;
  // Had one share been enough, the comparison below would not test resuming at all.
  EXPECT_GT(steps, 3) << "it took several shares";
  EXPECT_EQ(render.take(), eng::renderScore(score));
}
