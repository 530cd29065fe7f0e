/*
 * Turns tables of tones into mono sample buffers. For an effect, recipeOf pairs a table with a
 * peak level and a name; makeSound then sums the table's layers into one buffer and scales it to
 * that peak. The whoosh and the tower's shimmer are put together in makeLoop, from noise
 * crossfaded at its seam and, for the tower, steady sines mixed in afterwards; the other loops go
 * on to makeMusic. An effect's character is changed in its table, its loudness against the others
 * in recipeOf.
 */
#include "game/sound/sound_bank.h"

#include <algorithm>
#include <span>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"

namespace {

using eng::Tone;
using eng::Wave;

// Bright waves are low-passed so nothing hisses; anything that should feel
// heavy (a thump, a crash) is pitched where a phone speaker still plays and
// gets its weight from harmonics and noise instead of sub-bass.

const Tone kCoin[] = {
    {.wave = Wave::Square, .hz = 988, .length = 0.075f, .release = 0.01f, .gain = 0.16f, .lowpassHz = 4000},
    {.wave = Wave::Square, .hz = 1319, .start = 0.07f, .length = 0.32f, .decay = 9, .release = 0.08f, .gain = 0.16f,
     .lowpassHz = 4000},
    {.wave = Wave::Sine, .hz = 1319, .start = 0.07f, .length = 0.32f, .decay = 7, .release = 0.08f, .gain = 0.22f},
};

// The three square notes start 0.06 s apart but last 0.07 s, so each runs 0.01 s into the next and
// the run has no gaps. The two sines at 0.18 s are an octave apart, and the lower one returns to
// 1319 Hz, the pitch the run began on.
const Tone kSuperCoin[] = {
    {.wave = Wave::Square, .hz = 1319, .length = 0.07f, .release = 0.01f, .gain = 0.14f, .lowpassHz = 4500},
    {.wave = Wave::Square, .hz = 1661, .start = 0.06f, .length = 0.07f, .release = 0.01f, .gain = 0.14f, .lowpassHz = 4500},
    {.wave = Wave::Square, .hz = 1976, .start = 0.12f, .length = 0.07f, .release = 0.01f, .gain = 0.14f, .lowpassHz = 4500},
    {.wave = Wave::Sine, .hz = 2637, .start = 0.18f, .length = 0.6f, .decay = 5, .release = 0.15f, .gain = 0.3f,
     .vibratoHz = 7, .vibrato = 0.15f},
    {.wave = Wave::Sine, .hz = 1319, .start = 0.18f, .length = 0.6f, .decay = 4, .release = 0.15f, .gain = 0.2f},
};

// Both layers rise by a fifth and share their length and attack, so the sine stays an octave above
// the triangle all the way. SoundVariety raises the pitch again step by step: at the top of its
// scale, 21 semitones, the factor is about 3.36 and the triangle ends near 2637 Hz instead of 784.
const Tone kGrow[] = {
    {.wave = Wave::Triangle, .hz = 523, .toHz = 784, .length = 0.13f, .attack = 0.006f, .decay = 10, .release = 0.04f,
     .gain = 0.45f},
    {.wave = Wave::Sine, .hz = 1046, .toHz = 1568, .length = 0.13f, .attack = 0.006f, .decay = 14, .release = 0.04f,
     .gain = 0.22f},
};

// Both layers fall by exactly an octave in the same time, which keeps the interval between them
// (880 to 660 Hz, then 440 to 330) steady during the glide.
const Tone kShrink[] = {
    {.wave = Wave::Triangle, .hz = 880, .toHz = 440, .length = 0.16f, .attack = 0.006f, .decay = 8, .release = 0.04f,
     .gain = 0.45f},
    {.wave = Wave::Square, .hz = 660, .toHz = 330, .length = 0.16f, .attack = 0.006f, .decay = 12, .release = 0.04f,
     .gain = 0.1f, .lowpassHz = 2500},
};

// Two snips, each a burst of noise with a short metallic sine. The second pair starts at 0.09 s,
// just as the first sine ends, and sits lower, so the two are heard as the blades opening and
// closing. Move both 0.09 s starts together.
const Tone kCut[] = {
    {.wave = Wave::Noise, .hz = 5200, .length = 0.05f, .attack = 0.001f, .decay = 60, .release = 0.01f, .gain = 0.7f,
     .bandQ = 3},
    {.wave = Wave::Sine, .hz = 3300, .toHz = 2900, .length = 0.09f, .attack = 0.001f, .decay = 40, .release = 0.02f,
     .gain = 0.2f},
    {.wave = Wave::Noise, .hz = 4300, .start = 0.09f, .length = 0.07f, .attack = 0.001f, .decay = 45, .release = 0.01f,
     .gain = 0.8f, .bandQ = 3},
    {.wave = Wave::Sine, .hz = 2800, .toHz = 2500, .start = 0.09f, .length = 0.14f, .attack = 0.001f, .decay = 30,
     .release = 0.03f, .gain = 0.22f},
};

// A grinding buzz under one snip: the blade bites.
const Tone kSawCut[] = {
    {.wave = Wave::Saw, .hz = 740, .toHz = 620, .length = 0.32f, .attack = 0.004f, .decay = 7, .release = 0.06f,
     .gain = 0.22f, .vibratoHz = 38, .vibrato = 0.8f, .lowpassHz = 3500},
    {.wave = Wave::Noise, .hz = 3200, .length = 0.3f, .attack = 0.002f, .decay = 9, .release = 0.06f, .gain = 0.6f,
     .tremoloHz = 38, .tremolo = 0.6f, .bandQ = 1.5f},
    {.wave = Wave::Noise, .hz = 5200, .start = 0.02f, .length = 0.06f, .attack = 0.001f, .decay = 50, .release = 0.01f,
     .gain = 0.7f, .bandQ = 3},
    {.wave = Wave::Sine, .hz = 3100, .toHz = 2700, .start = 0.02f, .length = 0.12f, .attack = 0.001f, .decay = 35,
     .release = 0.03f, .gain = 0.2f},
};

// The first sine glides up an octave to 1760 Hz. The triangle already holds that note from 0.07 s
// on, before the glide arrives at 0.16 s, so the top note rings on after the glide has ended.
const Tone kPlus[] = {
    {.wave = Wave::Sine, .hz = 880, .toHz = 1760, .length = 0.16f, .attack = 0.005f, .decay = 6, .release = 0.05f,
     .gain = 0.35f},
    {.wave = Wave::Triangle, .hz = 1760, .start = 0.07f, .length = 0.3f, .decay = 9, .release = 0.08f, .gain = 0.22f},
    {.wave = Wave::Sine, .hz = 2637, .start = 0.1f, .length = 0.3f, .decay = 10, .release = 0.08f, .gain = 0.12f},
};

// The noise sweeps upwards while a major chord (1047, 1319 and 1568 Hz) enters one note at a time,
// 0.03 s apart, which makes it a quick strum rather than a single hit.
const Tone kRingBurst[] = {
    {.wave = Wave::Noise, .hz = 700, .toHz = 3500, .length = 0.35f, .attack = 0.02f, .decay = 5, .release = 0.1f,
     .gain = 0.5f, .bandQ = 1.2f, .lowpassHz = 6000},
    {.wave = Wave::Sine, .hz = 1047, .start = 0.05f, .length = 0.5f, .decay = 6, .release = 0.12f, .gain = 0.16f},
    {.wave = Wave::Sine, .hz = 1319, .start = 0.08f, .length = 0.5f, .decay = 6, .release = 0.12f, .gain = 0.14f},
    {.wave = Wave::Sine, .hz = 1568, .start = 0.11f, .length = 0.5f, .decay = 6, .release = 0.12f, .gain = 0.14f},
};

// A knock an octave and more above the old sub-bass thump, with the crunch.
const Tone kCubeBurst[] = {
    {.wave = Wave::Triangle, .hz = 620, .toHz = 300, .length = 0.16f, .attack = 0.002f, .decay = 18, .release = 0.04f,
     .gain = 0.45f},
    {.wave = Wave::Noise, .hz = 1800, .toHz = 700, .length = 0.32f, .attack = 0.001f, .decay = 11, .release = 0.06f,
     .gain = 0.9f, .bandQ = 0.8f, .lowpassHz = 4000},
    {.wave = Wave::Noise, .hz = 3200, .start = 0.02f, .length = 0.12f, .attack = 0.001f, .decay = 30, .release = 0.03f,
     .gain = 0.4f, .bandQ = 2},
};

// The slow attacks, 0.06 and 0.12 s, let the creak swell in without a knock. kChairSit uses the
// same wobble (23 Hz, 0.6 deep) and the same 1800 Hz low-pass for its creak, so the two sound like
// one chair; retune them together.
const Tone kChairSway[] = {
    {.wave = Wave::Saw, .hz = 420, .toHz = 340, .length = 0.32f, .attack = 0.06f, .decay = 4, .release = 0.1f,
     .gain = 0.09f, .vibratoHz = 23, .vibrato = 0.6f, .lowpassHz = 1800},
    {.wave = Wave::Noise, .hz = 1100, .length = 0.4f, .attack = 0.12f, .decay = 3, .release = 0.15f, .gain = 0.22f,
     .bandQ = 1.5f},
};

// A soft wooden bump and a short creak as the seat takes her.
const Tone kChairSit[] = {
    {.wave = Wave::Triangle, .hz = 720, .toHz = 480, .length = 0.12f, .attack = 0.002f, .decay = 22, .release = 0.03f,
     .gain = 0.4f},
    {.wave = Wave::Noise, .hz = 1400, .length = 0.1f, .attack = 0.001f, .decay = 30, .release = 0.03f, .gain = 0.5f,
     .bandQ = 1.2f},
    {.wave = Wave::Saw, .hz = 470, .toHz = 390, .start = 0.08f, .length = 0.28f, .attack = 0.04f, .decay = 5,
     .release = 0.08f, .gain = 0.1f, .vibratoHz = 23, .vibrato = 0.6f, .lowpassHz = 1800},
};

// The falling triangle gives the knock and the long noise the rubble. The two high triangles enter
// 0.02 and 0.05 s in, behind the first crack, and add a glassy ring that is still sounding when
// the knock is over at 0.2 s.
const Tone kSectorBreak[] = {
    {.wave = Wave::Triangle, .hz = 520, .toHz = 260, .length = 0.2f, .attack = 0.002f, .decay = 14, .release = 0.05f,
     .gain = 0.4f},
    {.wave = Wave::Noise, .hz = 2600, .toHz = 900, .length = 0.6f, .attack = 0.001f, .decay = 6, .release = 0.12f,
     .gain = 0.9f, .bandQ = 0.7f, .lowpassHz = 5000},
    {.wave = Wave::Triangle, .hz = 1568, .start = 0.02f, .length = 0.4f, .decay = 9, .release = 0.1f, .gain = 0.14f},
    {.wave = Wave::Triangle, .hz = 2093, .start = 0.05f, .length = 0.4f, .decay = 9, .release = 0.1f, .gain = 0.12f},
};

// A blunt bonk falling away: the run is over, before the jingle says so.
const Tone kHit[] = {
    {.wave = Wave::Square, .hz = 660, .toHz = 240, .length = 0.34f, .attack = 0.002f, .decay = 7, .release = 0.08f,
     .gain = 0.2f, .lowpassHz = 2200},
    {.wave = Wave::Triangle, .hz = 990, .toHz = 360, .length = 0.3f, .attack = 0.002f, .decay = 9, .release = 0.08f,
     .gain = 0.3f},
    {.wave = Wave::Noise, .hz = 1500, .toHz = 600, .length = 0.18f, .attack = 0.001f, .decay = 20, .release = 0.04f,
     .gain = 0.8f, .bandQ = 0.9f},
};

// A splash of colour: a bright plink and a rising swish into a bell chord.
const Tone kPaint[] = {
    {.wave = Wave::Sine, .hz = 2637, .length = 0.12f, .attack = 0.002f, .decay = 25, .release = 0.03f, .gain = 0.3f},
    {.wave = Wave::Noise, .hz = 1200, .toHz = 5200, .length = 0.22f, .attack = 0.005f, .decay = 6, .release = 0.06f,
     .gain = 0.5f, .bandQ = 2},
    {.wave = Wave::Sine, .hz = 1047, .start = 0.1f, .length = 0.4f, .decay = 7, .release = 0.1f, .gain = 0.22f},
    {.wave = Wave::Sine, .hz = 1568, .start = 0.12f, .length = 0.4f, .decay = 7, .release = 0.1f, .gain = 0.18f},
    {.wave = Wave::Sine, .hz = 2093, .start = 0.14f, .length = 0.36f, .decay = 8, .release = 0.1f, .gain = 0.14f},
};

// The lid pops, and sparkles climb out.
const Tone kGift[] = {
    {.wave = Wave::Noise, .hz = 1800, .length = 0.05f, .attack = 0.001f, .decay = 50, .release = 0.015f, .gain = 0.8f,
     .bandQ = 1.5f},
    {.wave = Wave::Sine, .hz = 700, .toHz = 1400, .length = 0.07f, .attack = 0.001f, .decay = 25, .release = 0.02f,
     .gain = 0.35f},
    {.wave = Wave::Triangle, .hz = 1319, .start = 0.06f, .length = 0.18f, .decay = 12, .release = 0.05f, .gain = 0.2f},
    {.wave = Wave::Triangle, .hz = 1661, .start = 0.11f, .length = 0.18f, .decay = 12, .release = 0.05f, .gain = 0.2f},
    {.wave = Wave::Triangle, .hz = 1976, .start = 0.16f, .length = 0.18f, .decay = 12, .release = 0.05f, .gain = 0.2f},
    {.wave = Wave::Sine, .hz = 2637, .start = 0.21f, .length = 0.4f, .decay = 7, .release = 0.1f, .gain = 0.22f},
};

// The moment of the win: a quick bright run up and a ringing top.
const Tone kWinSting[] = {
    {.wave = Wave::Square, .hz = 1047, .length = 0.07f, .release = 0.02f, .gain = 0.1f, .lowpassHz = 4000},
    {.wave = Wave::Square, .hz = 1319, .start = 0.06f, .length = 0.07f, .release = 0.02f, .gain = 0.1f, .lowpassHz = 4000},
    {.wave = Wave::Square, .hz = 1568, .start = 0.12f, .length = 0.07f, .release = 0.02f, .gain = 0.1f, .lowpassHz = 4000},
    {.wave = Wave::Square, .hz = 2093, .start = 0.18f, .length = 0.5f, .decay = 4, .release = 0.15f, .gain = 0.1f,
     .lowpassHz = 4000},
    {.wave = Wave::Sine, .hz = 2093, .start = 0.18f, .length = 0.5f, .decay = 4, .release = 0.15f, .gain = 0.25f,
     .vibratoHz = 6, .vibrato = 0.1f},
    {.wave = Wave::Noise, .hz = 7000, .start = 0.18f, .length = 0.4f, .attack = 0.01f, .decay = 6, .release = 0.1f,
     .gain = 0.15f, .tremoloHz = 12, .tremolo = 0.6f, .bandQ = 2},
};

// Four notes step down a semitone at a time (587, 554, 523, 494 Hz), each starting where the one
// before ends: 0, 0.28, 0.56 and 0.84 s. The last sags one semitone more, to 466 Hz, with a
// triangle an octave above it gliding in step. A note's length can't change without moving the
// starts after it.
const Tone kFail[] = {
    {.wave = Wave::Saw, .hz = 587, .length = 0.28f, .attack = 0.02f, .release = 0.06f, .gain = 0.14f, .lowpassHz = 2400},
    {.wave = Wave::Saw, .hz = 554, .start = 0.28f, .length = 0.28f, .attack = 0.02f, .release = 0.06f, .gain = 0.14f,
     .lowpassHz = 2400},
    {.wave = Wave::Saw, .hz = 523, .start = 0.56f, .length = 0.28f, .attack = 0.02f, .release = 0.06f, .gain = 0.14f,
     .lowpassHz = 2400},
    {.wave = Wave::Saw, .hz = 494, .toHz = 466, .start = 0.84f, .length = 0.9f, .attack = 0.02f, .decay = 1.2f,
     .release = 0.3f, .gain = 0.15f, .vibratoHz = 5, .vibrato = 0.3f, .lowpassHz = 2200},
    {.wave = Wave::Triangle, .hz = 988, .toHz = 932, .start = 0.84f, .length = 0.9f, .attack = 0.02f, .decay = 1.2f,
     .release = 0.3f, .gain = 0.12f},
};

// Three notes climb the chord at 0.12 s each, and at 0.36 s the octave lands together with the
// full chord. Those five layers share start, length, decay and release so that they fade as one;
// the whole lasts 1.46 s.
const Tone kWin[] = {
    {.wave = Wave::Square, .hz = 523, .length = 0.12f, .release = 0.03f, .gain = 0.1f, .lowpassHz = 3000},
    {.wave = Wave::Square, .hz = 659, .start = 0.12f, .length = 0.12f, .release = 0.03f, .gain = 0.1f, .lowpassHz = 3000},
    {.wave = Wave::Square, .hz = 784, .start = 0.24f, .length = 0.12f, .release = 0.03f, .gain = 0.1f, .lowpassHz = 3000},
    {.wave = Wave::Square, .hz = 1047, .start = 0.36f, .length = 1.1f, .decay = 0.7f, .release = 0.35f, .gain = 0.12f,
     .vibratoHz = 6, .vibrato = 0.12f, .lowpassHz = 3500},
    {.wave = Wave::Triangle, .hz = 1047, .start = 0.36f, .length = 1.1f, .decay = 0.7f, .release = 0.35f, .gain = 0.2f},
    {.wave = Wave::Triangle, .hz = 1319, .start = 0.36f, .length = 1.1f, .decay = 0.7f, .release = 0.35f, .gain = 0.16f},
    {.wave = Wave::Triangle, .hz = 1568, .start = 0.36f, .length = 1.1f, .decay = 0.7f, .release = 0.35f, .gain = 0.16f},
    {.wave = Wave::Triangle, .hz = 784, .start = 0.36f, .length = 1.1f, .decay = 0.7f, .release = 0.35f, .gain = 0.14f},
};

// Ten ticks climbing over a second, as the coin count swells, then a ding.
constexpr Tone tick(int i) {
  // One equal-tempered semitone, the twelfth root of two.
  const float semitone = 1.0594631f;
  float hz = 880.0f;
  // Multiplying in a loop keeps the function usable at compile time, which std::pow is not in
  // C++20. tick(0) stays at 880 Hz; tick(9) is multiplied nine times and comes to about 1480 Hz.
  for (int k = 0; k < i; ++k) hz *= semitone;
  // Starts are 0.1 s apart and a tick lasts 0.06 s, so 0.04 s of silence keeps the ticks separate.
  return {.wave = Wave::Triangle, .hz = hz, .start = 0.1f * static_cast<float>(i), .length = 0.06f, .attack = 0.002f,
          .decay = 30, .release = 0.02f, .gain = 0.3f};
}
// tick(9) starts at 0.9 s, so the ding at 1.0 s falls on the next beat, at 1760 Hz, an octave
// above the first tick. Adding or removing ticks means moving the ding's two starts as well.
const Tone kBonusCount[] = {
    tick(0), tick(1), tick(2), tick(3), tick(4), tick(5), tick(6), tick(7), tick(8), tick(9),
    {.wave = Wave::Sine, .hz = 1760, .start = 1.0f, .length = 0.6f, .decay = 5, .release = 0.15f, .gain = 0.3f},
    {.wave = Wave::Triangle, .hz = 2637, .start = 1.0f, .length = 0.5f, .decay = 7, .release = 0.15f, .gain = 0.12f},
};

// Just 0.035 s long: a falling blip, with the noise only in its first 0.015 s to give the edge of
// the press.
const Tone kClick[] = {
    {.wave = Wave::Sine, .hz = 1900, .toHz = 1300, .length = 0.035f, .attack = 0.001f, .decay = 60, .release = 0.01f,
     .gain = 0.35f},
    {.wave = Wave::Noise, .hz = 4000, .length = 0.015f, .attack = 0.001f, .release = 0.008f, .gain = 0.2f, .bandQ = 2},
};

// Loops: no glides, and wobbles that fit the length a whole number of times.
constexpr float kLoopSeconds = 2.0f;
// Looped noise is rendered this much longer than the loop, 2.2 s in place of 2, so that
// makeSeamless has spare material to blend over the seam.
constexpr float kCrossfadeSeconds = 0.2f;

// Attack and release are 0 because a fade at either end would be heard as a dip on every pass. The
// tremolos, at 3 and 6 Hz, make 6 and 12 whole cycles in the 2 s loop, so the swell is at the same
// point on both sides of the seam.
const Tone kWhoosh[] = {
    {.wave = Wave::Noise, .hz = 800, .length = kLoopSeconds + kCrossfadeSeconds, .attack = 0, .release = 0,
     .gain = 0.55f, .tremoloHz = 3, .tremolo = 0.7f, .bandQ = 1.3f},
    {.wave = Wave::Noise, .hz = 1800, .length = kLoopSeconds + kCrossfadeSeconds, .attack = 0, .release = 0,
     .gain = 0.3f, .tremoloHz = 6, .tremolo = 0.5f, .bandQ = 1.5f},
};

// The shimmer's sines are whole cycles of the loop (integer hertz, wobbles
// whole cycles too), so they loop as they are; only its noise is
// crossfaded. Crossfading the sines themselves swelled them at the seam.
const Tone kTowerTones[] = {
    {.wave = Wave::Sine, .hz = 880, .length = kLoopSeconds, .attack = 0, .release = 0, .gain = 0.14f, .vibratoHz = 5,
     .vibrato = 0.1f, .tremoloHz = 5, .tremolo = 0.4f},
    {.wave = Wave::Sine, .hz = 1108, .length = kLoopSeconds, .attack = 0, .release = 0, .gain = 0.11f, .vibratoHz = 5,
     .vibrato = 0.1f, .tremoloHz = 2.5f, .tremolo = 0.5f},
    {.wave = Wave::Sine, .hz = 1318, .length = kLoopSeconds, .attack = 0, .release = 0, .gain = 0.11f, .vibratoHz = 5,
     .vibrato = 0.1f, .tremoloHz = 10, .tremolo = 0.3f},
};
// Its 10 Hz tremolo makes 20 whole cycles in the loop and runs at the same rate as the one on the
// highest sine, so the two flicker together.
const Tone kTowerNoise[] = {
    {.wave = Wave::Noise, .hz = 6000, .length = kLoopSeconds + kCrossfadeSeconds, .attack = 0, .release = 0,
     .gain = 0.08f, .tremoloHz = 10, .tremolo = 0.8f, .bandQ = 2},
};

// What makeSound needs to build one effect, and the name soundName reports for it.
struct Recipe {
  // A view, not a copy: it must point at a table that lives as long as the program, as the ones
  // above do, never at a local array.
  std::span<const Tone> layers;
  float peak;  // its loudest sample
  // Views a string literal, so it stays valid after the Recipe itself is gone.
  std::string_view name;
};

// The peaks set how loud effects are against one another (noisy ones have
// more peak for the same loudness); the layers' gains only weigh a sound's
// own parts.
Recipe recipeOf(Sound sound) {
  // There is no default, so a compiler with switch warnings on can point out a Sound added to the
  // enum without a recipe.
  switch (sound) {
    // The lowest peak of the table; Win's 0.8 is the highest, about 11 dB above it.
    case Sound::Coin: return {kCoin, 0.22f, "coin"};
    case Sound::SuperCoin: return {kSuperCoin, 0.35f, "superCoin"};
    case Sound::Grow: return {kGrow, 0.34f, "grow"};
    case Sound::Shrink: return {kShrink, 0.34f, "shrink"};
    case Sound::Cut: return {kCut, 0.45f, "cut"};
    case Sound::SawCut: return {kSawCut, 0.5f, "sawCut"};
    case Sound::Plus: return {kPlus, 0.3f, "plus"};
    case Sound::RingBurst: return {kRingBurst, 0.5f, "ringBurst"};
    case Sound::CubeBurst: return {kCubeBurst, 0.55f, "cubeBurst"};
    case Sound::ChairSway: return {kChairSway, 0.3f, "chairSway"};
    case Sound::ChairSit: return {kChairSit, 0.45f, "chairSit"};
    case Sound::SectorBreak: return {kSectorBreak, 0.55f, "sectorBreak"};
    case Sound::Hit: return {kHit, 0.6f, "hit"};
    case Sound::Paint: return {kPaint, 0.45f, "paint"};
    case Sound::Gift: return {kGift, 0.5f, "gift"};
    case Sound::WinSting: return {kWinSting, 0.55f, "winSting"};
    case Sound::Fail: return {kFail, 0.6f, "fail"};
    case Sound::Win: return {kWin, 0.8f, "win"};
    case Sound::BonusCount: return {kBonusCount, 0.4f, "bonusCount"};
    case Sound::Click: return {kClick, 0.3f, "click"};
  }
  // Reached only by a value outside the enum: no layers, a peak of 0 and an empty name.
  return {};
}

// Renders layers that are longer than the loop and returns exactly one loop's worth of samples. It
// is meant for noise; steady tones are added to the result afterwards.
std::vector<float> crossfadedLoop(std::span<const Tone> layers) {
  std::vector<float> samples = eng::synthesize(layers);
  // The blend has to come before the cut, since the resize drops whatever lies past 2 s, the spare
  // stretch included.
  eng::makeSeamless(samples, kCrossfadeSeconds);
  samples.resize(static_cast<std::size_t>(kLoopSeconds * eng::kAudioSampleRate));
  return samples;
}

}  // namespace

// The layers overlap and add up, so the height of the sum is not known from their gains. Scaling
// comes last, on the finished mix, and brings the loudest sample to the recipe's peak.
std::vector<float> makeSound(Sound sound) {
  const Recipe recipe = recipeOf(sound);
  std::vector<float> samples = eng::synthesize(recipe.layers);
  eng::normalizePeak(samples, recipe.peak);
  return samples;
}

// Builds the whole loop in one call. For music, startMusic is the way to spread the work over
// frames.
std::vector<float> makeLoop(Loop loop) {
  switch (loop) {
    case Loop::Whoosh: {
      // Loud: the flight should stand out over everything else of the run.
      std::vector<float> samples = crossfadedLoop(kWhoosh);
      // Above every effect's peak except Win's 0.8.
      eng::normalizePeak(samples, 0.75f);
      return samples;
    }
    case Loop::TowerGrow: {
      std::vector<float> samples = crossfadedLoop(kTowerNoise);
      // The sines last exactly 2 s, the length the noise has just been cut to, so they fit the
      // buffer end to end. Nothing is normalized here: unlike an effect's, the gains in the two
      // tower tables set the loudness directly.
      for (const Tone& t : kTowerTones) eng::mixTone(t, samples);
      return samples;
    }
    // Takes the music loops. A new loop that isn't music needs its own case above, or it ends up
    // in makeMusic.
    default: return makeMusic(loop);
  }
}

// Maps a level to its tune in blocks of five.
Loop musicOfLevel(int level) {
  constexpr Loop kTunes[] = {Loop::MusicEarly, Loop::MusicMiddle, Loop::MusicLate};
  // Subtracting 1 keeps level 5 in the first block: 4 / 5 is 0, while level 6 gives 1 and level 15
  // gives 2. Level 16 gives 3, and 3 % 3 is back at the first tune. The max treats 0 and below as
  // level 1; without it level -4 would give index -1.
  return kTunes[(std::max(level, 1) - 1) / 5 % 3];
}

std::string_view soundName(Sound sound) { return recipeOf(sound).name; }

// As in recipeOf, the missing default lets the compiler notice a Loop without a name; a value
// outside the enum gets an empty one.
std::string_view loopName(Loop loop) {
  switch (loop) {
    case Loop::Whoosh: return "whoosh";
    case Loop::TowerGrow: return "towerGrow";
    case Loop::MusicEarly: return "musicEarly";
    case Loop::MusicMiddle: return "musicMiddle";
    case Loop::MusicLate: return "musicLate";
    case Loop::MusicMenu: return "musicMenu";
  }
  return {};
}
