// The game's sounds, as a phone speaker will play them: little energy
// where it cannot reach, loops that loop without a swell, music without a
// DC offset.
#include "game/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_figures.h"

namespace {

constexpr int kRate = eng::kAudioSampleRate;

double energy(std::span<const float> s) {
  double e = 0.0;
  for (const float x : s) e += static_cast<double>(x) * x;
  return e;
}

void expectPhoneFriendly(const std::string& name, const std::vector<float>& samples) {
  SCOPED_TRACE(name);
  const eng::SoundFigures f = eng::measureSound(samples, kRate);
  EXPECT_LE(f.lowShare, 0.30) << "energy below 200 Hz";
  EXPECT_LE(f.highPassLoss, 3.0) << "dB lost through a 500 Hz high-pass";
  EXPECT_LE(f.truePeak, -1.0);
}

}  // namespace

TEST(SoundBank, EverySoundKeepsItsEnergyWhereAPhoneSpeakerPlays) {
  for (int i = 0; i < kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    expectPhoneFriendly(std::string(soundName(sound)), makeSound(sound));
  }
  for (int i = 0; i < kLoopCount; ++i) {
    const auto loop = static_cast<Loop>(i);
    const std::vector<float> samples = makeLoop(loop);
    expectPhoneFriendly(std::string(loopName(loop)), samples);
    if (isMusic(loop)) {
      EXPECT_LT(std::abs(eng::measureSound(samples, kRate).dc), 5e-4) << loopName(loop) << ": no DC offset";
    }
  }
}

// The 0.4 s across the loop's seam holds as much as 0.4 s from its middle:
// the wobbles all fit 0.4 s whole, so any difference is the seam's.
TEST(SoundBank, TheLoopsHaveNoSwellAtTheirSeam) {
  for (const Loop loop : {Loop::TowerGrow, Loop::Whoosh}) {
    SCOPED_TRACE(loopName(loop));
    const std::vector<float> s = makeLoop(loop);
    const std::span<const float> all(s);
    const std::size_t half = kRate / 5;
    const double seam = energy(all.last(half)) + energy(all.first(half));
    const double middle = energy(all.subspan(all.size() / 2 - half, 2 * half));
    EXPECT_NEAR(10.0 * std::log10(seam / middle), 0.0, 0.5) << "dB";
  }
}

TEST(SoundBank, EachFiveLevelsHaveTheirTuneAndGeneratedLevelsTakeTheThreeInTurn) {
  const struct {
    int level;
    Loop tune;
  } cases[] = {{1, Loop::MusicEarly},  {5, Loop::MusicEarly},  {6, Loop::MusicMiddle}, {10, Loop::MusicMiddle},
               {11, Loop::MusicLate},  {15, Loop::MusicLate},  {16, Loop::MusicEarly},  {21, Loop::MusicMiddle},
               {26, Loop::MusicLate},  {31, Loop::MusicEarly}, {0, Loop::MusicEarly}};
  for (const auto& c : cases) EXPECT_EQ(musicOfLevel(c.level), c.tune) << "level " << c.level;
}
