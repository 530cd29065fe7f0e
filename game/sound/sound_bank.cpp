/*
 * Turns a Sound or Loop value into a buffer of samples. Each effect is a table of tones layered on
 * one timeline. makeSound finds the table through recipeOf, has the layers rendered together and
 * scales the mix to that effect's peak. makeLoop renders a loop table slightly too long and folds
 * the surplus into a seam, while the music is handed on to makeMusic. The tables are constant and
 * the functions here keep no state, so calls may come in any order.
 */
#include "game/sound/sound_bank.h"

#include <span>

#include "engine/audio/synth.h"

namespace {

using eng::Tone;
using eng::Wave;

// Peaks stay near 0.5 so a few sounds at once do not clip; bright waves are
// low-passed so nothing hisses on a phone speaker.

const Tone kCoin[] = {
    {.wave = Wave::Square, .hz = 988, .length = 0.075f, .release = 0.01f, .gain = 0.16f, .lowpassHz = 4000},
    {.wave = Wave::Square, .hz = 1319, .start = 0.07f, .length = 0.32f, .decay = 9, .release = 0.08f, .gain = 0.16f,
     .lowpassHz = 4000},
    {.wave = Wave::Sine, .hz = 1319, .start = 0.07f, .length = 0.32f, .decay = 7, .release = 0.08f, .gain = 0.22f},
};

const Tone kSuperCoin[] = {
    {.wave = Wave::Square, .hz = 1319, .length = 0.07f, .release = 0.01f, .gain = 0.14f, .lowpassHz = 4500},
    {.wave = Wave::Square, .hz = 1661, .start = 0.06f, .length = 0.07f, .release = 0.01f, .gain = 0.14f, .lowpassHz = 4500},
    {.wave = Wave::Square, .hz = 1976, .start = 0.12f, .length = 0.07f, .release = 0.01f, .gain = 0.14f, .lowpassHz = 4500},
    {.wave = Wave::Sine, .hz = 2637, .start = 0.18f, .length = 0.6f, .decay = 5, .release = 0.15f, .gain = 0.3f,
     .vibratoHz = 7, .vibrato = 0.15f},
    {.wave = Wave::Sine, .hz = 1319, .start = 0.18f, .length = 0.6f, .decay = 4, .release = 0.15f, .gain = 0.2f},
};

// Both layers rise by the same ratio, about 1.5 (523 to 784, 1046 to 1568), and stay an octave
// apart. soundBoard replays this one buffer at higher pitches, so the step's tuning has to hold
// within the table itself.
const Tone kGrow[] = {
    {.wave = Wave::Triangle, .hz = 523, .toHz = 784, .length = 0.13f, .attack = 0.006f, .decay = 10, .release = 0.04f,
     .gain = 0.45f},
    {.wave = Wave::Sine, .hz = 1046, .toHz = 1568, .length = 0.13f, .attack = 0.006f, .decay = 14, .release = 0.04f,
     .gain = 0.15f},
};

// Both layers fall by the same ratio of 2.2 (660 to 300, 330 to 150), which keeps them an octave
// apart through the whole glide.
const Tone kShrink[] = {
    {.wave = Wave::Triangle, .hz = 660, .toHz = 300, .length = 0.16f, .attack = 0.006f, .decay = 8, .release = 0.04f,
     .gain = 0.45f},
    {.wave = Wave::Square, .hz = 330, .toHz = 150, .length = 0.16f, .attack = 0.006f, .decay = 12, .release = 0.04f,
     .gain = 0.08f, .lowpassHz = 1500},
};

// Two snips, each a noise burst with a short ring. The second pair starts at 0.09 s, just as the
// first ring ends, and is pitched lower (4300 against 5200, 2800 against 3300), so the two do not
// sound like one repeated.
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

// The sweep climbs an octave to 1760, and the triangle enters on that same 1760 while the sweep is
// still rising, so the glide lands on a note already sounding. The 2637 layer adds a fifth above
// it.
const Tone kPlus[] = {
    {.wave = Wave::Sine, .hz = 880, .toHz = 1760, .length = 0.16f, .attack = 0.005f, .decay = 6, .release = 0.05f,
     .gain = 0.35f},
    {.wave = Wave::Triangle, .hz = 1760, .start = 0.07f, .length = 0.3f, .decay = 9, .release = 0.08f, .gain = 0.22f},
    {.wave = Wave::Sine, .hz = 2637, .start = 0.1f, .length = 0.3f, .decay = 10, .release = 0.08f, .gain = 0.12f},
};

// The rising noise covers the entry of three sines 0.03 s apart, which together spell a major
// chord. They outlast the noise: the last ends at 0.61 s, the noise at 0.35 s.
const Tone kRingBurst[] = {
    {.wave = Wave::Noise, .hz = 500, .toHz = 3500, .length = 0.35f, .attack = 0.02f, .decay = 5, .release = 0.1f,
     .gain = 0.5f, .bandQ = 1.2f, .lowpassHz = 6000},
    {.wave = Wave::Sine, .hz = 1047, .start = 0.05f, .length = 0.5f, .decay = 6, .release = 0.12f, .gain = 0.16f},
    {.wave = Wave::Sine, .hz = 1319, .start = 0.08f, .length = 0.5f, .decay = 6, .release = 0.12f, .gain = 0.14f},
    {.wave = Wave::Sine, .hz = 1568, .start = 0.11f, .length = 0.5f, .decay = 6, .release = 0.12f, .gain = 0.14f},
};

const Tone kCubeBurst[] = {
    {.wave = Wave::Sine, .hz = 150, .toHz = 45, .length = 0.28f, .attack = 0.002f, .decay = 10, .release = 0.05f,
     .gain = 0.7f},
    {.wave = Wave::Noise, .hz = 1400, .toHz = 300, .length = 0.32f, .attack = 0.001f, .decay = 11, .release = 0.06f,
     .gain = 0.8f, .bandQ = 0.7f, .lowpassHz = 2500},
    {.wave = Wave::Noise, .hz = 3000, .start = 0.03f, .length = 0.12f, .attack = 0.001f, .decay = 30, .release = 0.03f,
     .gain = 0.3f, .bandQ = 2},
};

// The attacks of 0.06 s and 0.12 s are long beside those of the other effects, so the creak swells
// in instead of striking.
const Tone kChairSway[] = {
    {.wave = Wave::Saw, .hz = 210, .toHz = 170, .length = 0.32f, .attack = 0.06f, .decay = 4, .release = 0.1f,
     .gain = 0.09f, .vibratoHz = 23, .vibrato = 0.6f, .lowpassHz = 900},
    {.wave = Wave::Noise, .hz = 700, .length = 0.4f, .attack = 0.12f, .decay = 3, .release = 0.15f, .gain = 0.22f,
     .bandQ = 1.5f},
};

// The falling sine gives the thump and the noise the rubble. The two triangles start 0.02 s and
// 0.05 s late, so their ring follows the hit.
const Tone kSectorBreak[] = {
    {.wave = Wave::Sine, .hz = 120, .toHz = 40, .length = 0.35f, .attack = 0.002f, .decay = 8, .release = 0.06f,
     .gain = 0.6f},
    {.wave = Wave::Noise, .hz = 2600, .toHz = 700, .length = 0.6f, .attack = 0.001f, .decay = 6, .release = 0.12f,
     .gain = 0.8f, .bandQ = 0.6f, .lowpassHz = 5000},
    {.wave = Wave::Triangle, .hz = 1568, .start = 0.02f, .length = 0.4f, .decay = 9, .release = 0.1f, .gain = 0.12f},
    {.wave = Wave::Triangle, .hz = 2093, .start = 0.05f, .length = 0.4f, .decay = 9, .release = 0.1f, .gain = 0.1f},
};

// Each note starts where the one before it ends (0.28, 0.56, 0.84), so changing one length means
// moving every later start. The pitches step down by semitones, and the last note slides one more,
// from 330 to 311, over a bass an octave below. It ends at 1.74 s.
const Tone kFail[] = {
    {.wave = Wave::Saw, .hz = 392, .length = 0.28f, .attack = 0.02f, .release = 0.06f, .gain = 0.14f, .lowpassHz = 1400},
    {.wave = Wave::Saw, .hz = 370, .start = 0.28f, .length = 0.28f, .attack = 0.02f, .release = 0.06f, .gain = 0.14f,
     .lowpassHz = 1400},
    {.wave = Wave::Saw, .hz = 349, .start = 0.56f, .length = 0.28f, .attack = 0.02f, .release = 0.06f, .gain = 0.14f,
     .lowpassHz = 1400},
    {.wave = Wave::Saw, .hz = 330, .toHz = 311, .start = 0.84f, .length = 0.9f, .attack = 0.02f, .decay = 1.2f,
     .release = 0.3f, .gain = 0.15f, .vibratoHz = 5, .vibrato = 0.3f, .lowpassHz = 1200},
    {.wave = Wave::Triangle, .hz = 165, .toHz = 155, .start = 0.84f, .length = 0.9f, .attack = 0.02f, .decay = 1.2f,
     .release = 0.3f, .gain = 0.2f},
};

// Three notes of 0.12 s run end to end, and everything from 0.36 s on is one held chord. Its
// layers share start, length, decay and release so that they fade as one; change those together.
const Tone kWin[] = {
    {.wave = Wave::Square, .hz = 523, .length = 0.12f, .release = 0.03f, .gain = 0.1f, .lowpassHz = 3000},
    {.wave = Wave::Square, .hz = 659, .start = 0.12f, .length = 0.12f, .release = 0.03f, .gain = 0.1f, .lowpassHz = 3000},
    {.wave = Wave::Square, .hz = 784, .start = 0.24f, .length = 0.12f, .release = 0.03f, .gain = 0.1f, .lowpassHz = 3000},
    {.wave = Wave::Square, .hz = 1047, .start = 0.36f, .length = 1.1f, .decay = 1.5f, .release = 0.35f, .gain = 0.1f,
     .vibratoHz = 6, .vibrato = 0.12f, .lowpassHz = 3000},
    {.wave = Wave::Triangle, .hz = 523, .start = 0.36f, .length = 1.1f, .decay = 1.5f, .release = 0.35f, .gain = 0.2f},
    {.wave = Wave::Triangle, .hz = 659, .start = 0.36f, .length = 1.1f, .decay = 1.5f, .release = 0.35f, .gain = 0.16f},
    {.wave = Wave::Triangle, .hz = 784, .start = 0.36f, .length = 1.1f, .decay = 1.5f, .release = 0.35f, .gain = 0.16f},
    {.wave = Wave::Sine, .hz = 262, .start = 0.36f, .length = 1.1f, .decay = 1.5f, .release = 0.35f, .gain = 0.22f},
};

// Ten ticks climbing over a second, as the coin count swells, then a ding.
constexpr Tone tick(int i) {
  // The twelfth root of two: twelve such steps double the frequency.
  const float semitone = 1.0594631f;
  float hz = 880.0f;
  // Repeated multiplication keeps the function constexpr. tick(0) stays at 880 Hz, and tick(9)
  // reaches about 1480 Hz, starting at 0.9 s.
  for (int k = 0; k < i; ++k) hz *= semitone;
  return {.wave = Wave::Triangle, .hz = hz, .start = 0.1f * static_cast<float>(i), .length = 0.06f, .attack = 0.002f,
          .decay = 30, .release = 0.02f, .gain = 0.3f};
}
// The last tick ends at 0.96 s and the ding starts at 1.0 s, an octave above the first tick.
// Adding ticks means moving both ding layers later.
const Tone kBonusCount[] = {
    tick(0), tick(1), tick(2), tick(3), tick(4), tick(5), tick(6), tick(7), tick(8), tick(9),
    {.wave = Wave::Sine, .hz = 1760, .start = 1.0f, .length = 0.6f, .decay = 5, .release = 0.15f, .gain = 0.3f},
    {.wave = Wave::Triangle, .hz = 2637, .start = 1.0f, .length = 0.5f, .decay = 7, .release = 0.15f, .gain = 0.12f},
};

// At 0.035 s the click is shorter than the 0.04 s within which soundBoard drops a repeat, so one
// click is over before the next can start.
const Tone kClick[] = {
    {.wave = Wave::Sine, .hz = 1900, .toHz = 1300, .length = 0.035f, .attack = 0.001f, .decay = 60, .release = 0.01f,
     .gain = 0.35f},
    {.wave = Wave::Noise, .hz = 4000, .length = 0.015f, .attack = 0.001f, .release = 0.008f, .gain = 0.2f, .bandQ = 2},
};

// Loops: no glides, and wobbles that fit the length a whole number of times.
const Tone kWhoosh[] = {
    {.wave = Wave::Noise, .hz = 550, .length = 2.2f, .attack = 0, .release = 0, .gain = 0.55f, .tremoloHz = 3,
     .tremolo = 0.7f, .bandQ = 1.3f},
    {.wave = Wave::Noise, .hz = 1500, .length = 2.2f, .attack = 0, .release = 0, .gain = 0.25f, .tremoloHz = 6,
     .tremolo = 0.5f, .bandQ = 1.5f},
};

// With 2 s kept, a wobble rate must be a multiple of 0.5 Hz to meet itself at the seam: 2.5 Hz
// makes 5 turns, 5 Hz makes 10 and 10 Hz makes 20. The whole-number sine pitches fit the same way,
// 440 Hz making 880 cycles.
const Tone kTowerGrow[] = {
    {.wave = Wave::Sine, .hz = 440, .length = 2.2f, .attack = 0, .release = 0, .gain = 0.14f, .vibratoHz = 5,
     .vibrato = 0.1f, .tremoloHz = 5, .tremolo = 0.4f},
    {.wave = Wave::Sine, .hz = 554, .length = 2.2f, .attack = 0, .release = 0, .gain = 0.11f, .vibratoHz = 5,
     .vibrato = 0.1f, .tremoloHz = 2.5f, .tremolo = 0.5f},
    {.wave = Wave::Sine, .hz = 659, .length = 2.2f, .attack = 0, .release = 0, .gain = 0.11f, .vibratoHz = 5,
     .vibrato = 0.1f, .tremoloHz = 10, .tremolo = 0.3f},
    {.wave = Wave::Noise, .hz = 6000, .length = 2.2f, .attack = 0, .release = 0, .gain = 0.08f, .tremoloHz = 10,
     .tremolo = 0.8f, .bandQ = 2},
};

// Each effect's layers and its loudest sample: the layers' gains only weigh
// them against each other, and the peaks set how loud effects are against
// one another (noisy ones have more peak for the same loudness).
struct Recipe {
  // A view into one of the constant tables above, which live as long as the program. Never point
  // it at a temporary array.
  std::span<const Tone> layers;
  float peak;
};

// A new Sound needs a case here. It also has to go before Click in the enum, because kSoundCount
// is worked out from Click and soundBoard builds every value below that count.
Recipe recipeOf(Sound sound) {
  switch (sound) {
    case Sound::Coin: return {kCoin, 0.4f};
    case Sound::SuperCoin: return {kSuperCoin, 0.45f};
    case Sound::Grow: return {kGrow, 0.32f};
    case Sound::Shrink: return {kShrink, 0.32f};
    case Sound::Cut: return {kCut, 0.42f};
    case Sound::Plus: return {kPlus, 0.38f};
    case Sound::RingBurst: return {kRingBurst, 0.45f};
    case Sound::CubeBurst: return {kCubeBurst, 0.5f};
    case Sound::ChairSway: return {kChairSway, 0.22f};
    case Sound::SectorBreak: return {kSectorBreak, 0.5f};
    case Sound::Fail: return {kFail, 0.42f};
    case Sound::Win: return {kWin, 0.48f};
    case Sound::BonusCount: return {kBonusCount, 0.38f};
    case Sound::Click: return {kClick, 0.28f};
  }
  // Reached by a value without a case: no layers and a peak of 0.
  return {};
}

}  // namespace

std::vector<float> makeSound(Sound sound) {
  const Recipe recipe = recipeOf(sound);
  std::vector<float> samples = eng::synthesize(recipe.layers);
  // Scaling comes after mixing, since the peak of the sum depends on how the layers line up and
  // cannot be read off their gains.
  eng::normalizePeak(samples, recipe.peak);
  return samples;
}

// Loops skip normalizePeak, so the gains in their tables do set how loud they are, together with
// the levels in soundBoard. Any value other than Music and Whoosh gets the tower's table, so a new
// loop needs its own branch.
std::vector<float> makeLoop(Loop loop) {
  if (loop == Loop::Music) return makeMusic();
  // The two tables differ in length and so in type; naming the span on one side gives the
  // conditional a common type to convert the other to.
  std::vector<float> samples = eng::synthesize(loop == Loop::Whoosh ? std::span<const Tone>(kWhoosh) : kTowerGrow);
  eng::makeSeamless(samples, 0.2f);  // 2.2 s rendered, 2 s kept
  return samples;
}
