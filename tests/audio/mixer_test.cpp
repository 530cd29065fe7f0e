// What the software mix does between a voice and the speaker: every gain
// change ramps, a stopped or stolen voice fades, buses move on their own,
// and the limiter keeps the reconstructed wave under -1 dBTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_figures.h"

namespace {

constexpr int kRate = eng::kAudioSampleRate;
constexpr float kTwoPi = 6.2831855f;

std::vector<float> render(eng::Mixer& mixer, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  mixer.render(out);
  return out;
}

float peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (const float x : s) p = std::max(p, std::abs(x));
  return p;
}

// The largest step from one sample to the next: a cut shows as a jump.
float largestStep(const std::vector<float>& s) {
  float step = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// Samples from the last one above 90% of `level` to the first under 10%.
double fallSeconds(const std::vector<float>& s, float level) {
  std::size_t high = 0, low = s.size();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > 0.9f * level) high = i;
  }
  for (std::size_t i = high; i < s.size(); ++i) {
    if (std::abs(s[i]) < 0.1f * level) {
      low = i;
      break;
    }
  }
  return static_cast<double>(low - high) / kRate;
}

// A level held flat: any step in the output is the mixer's own.
std::vector<float> flat(float seconds, float level = 0.5f) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), level);
}

// A true peak read far finer than the limiter's own estimate (16 points
// between samples, a long windowed sinc), to check it independently.
double finePeakDb(const std::vector<float>& s) {
  constexpr int kUp = 16, kHalf = 32;
  double best = 0.0;
  for (std::size_t n = kHalf; n + kHalf < s.size(); ++n) {
    for (int p = 0; p < kUp; ++p) {
      double y = 0.0;
      for (int k = -kHalf + 1; k <= kHalf; ++k) {
        const double x = static_cast<double>(k) - static_cast<double>(p) / kUp;
        const double sinc = x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
        const double window = 0.5 + 0.5 * std::cos(M_PI * x / (kHalf + 1));
        y += s[n + static_cast<std::size_t>(k + kHalf) - kHalf] * sinc * window;
      }
      best = std::max(best, std::abs(y));
    }
  }
  return 20.0 * std::log10(best);
}

}  // namespace

TEST(Mixer, StopPauseResumeAndAStolenVoiceFadeOverFiveToTenMilliseconds) {
  const struct {
    const char* name;
    void (*act)(eng::Mixer&, eng::Voice, eng::SoundId);
  } cases[] = {
      {"stop", [](eng::Mixer& m, eng::Voice v, eng::SoundId) { m.stop(v); }},
      {"pause", [](eng::Mixer& m, eng::Voice, eng::SoundId) { m.setPaused(true); }},
      {"stolen", [](eng::Mixer& m, eng::Voice, eng::SoundId quiet) {
         for (int i = 0; i < eng::Mixer::kVoices; ++i) m.play(quiet, {.loop = true});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Mixer mixer(kRate);
    const eng::SoundId level = mixer.addSound(flat(1.0f));
    const eng::SoundId quiet = mixer.addSound(flat(1.0f, 0.0f));
    const eng::Voice v = mixer.play(level);
    render(mixer, 0.05f);
    c.act(mixer, v, quiet);
    const std::vector<float> after = render(mixer, 0.05f);
    EXPECT_LT(largestStep(after), 0.01f) << "no click";
    EXPECT_GE(fallSeconds(after, 0.5f), 0.005 * 0.8);
    EXPECT_LE(fallSeconds(after, 0.5f), 0.010);
    EXPECT_EQ(peak(render(mixer, 0.05f)), 0.0f) << "and then silence";
  }
}

TEST(Mixer, AResumedVoiceComesBackWhereItWasWithoutAClick) {
  eng::Mixer mixer(kRate);
  std::vector<float> ramp(kRate);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.8f * static_cast<float>(i) / kRate;
  mixer.play(mixer.addSound(ramp));
  const float before = render(mixer, 0.2f).back();
  mixer.setPaused(true);
  render(mixer, 0.5f);
  mixer.setPaused(false);
  const std::vector<float> after = render(mixer, 0.05f);
  EXPECT_LT(largestStep(after), 0.01f);
  // The fade out and back in each move the wave on by a few milliseconds.
  EXPECT_NEAR(after.back(), before + 0.8f * (0.05f + 0.008f), 0.01f) << "not from its start";
}

TEST(Mixer, BusesMoveApartAndADelayedVoiceStartsOnItsSample) {
  eng::Mixer mixer(kRate);
  const eng::SoundId level = mixer.addSound(flat(2.0f));  // 0.5 throughout
  mixer.play(level, {.gain = 0.2f, .bus = eng::Bus::Music, .delay = 0.01f});
  std::vector<float> first = render(mixer, 0.02f);
  const auto onset = std::find_if(first.begin(), first.end(), [](float s) { return s != 0.0f; }) - first.begin();
  const int lookAhead = eng::Limiter(kRate, eng::Mixer::kCeilingDb).latency();
  EXPECT_EQ(onset, 441 + lookAhead) << "10 ms in";
  for (const bool pause : {false, true}) {
    const eng::Voice late = mixer.play(level, {.gain = 0.5f, .delay = 0.05f});
    if (pause) {
      mixer.setPaused(true);
    } else {
      mixer.stop(late);
    }
    const float before = render(mixer, 0.001f).back();
    EXPECT_NEAR(peak(render(mixer, 0.1f)), before, 1e-6f) << (pause ? "paused" : "stopped") << " before it started";
    mixer.setPaused(false);
    if (pause) mixer.stop(late);
  }
  mixer.play(level, {.gain = 0.3f});
  render(mixer, 0.05f);
  mixer.setBusGain(eng::Bus::Music, 0.5f, 0.1f);
  const std::vector<float> ducking = render(mixer, 0.2f);
  EXPECT_NEAR(ducking.front(), 0.1f + 0.15f, 0.002f);
  EXPECT_NEAR(ducking[ducking.size() / 4], 0.075f + 0.15f, 0.003f) << "halfway down its 100 ms";
  EXPECT_NEAR(ducking.back(), 0.05f + 0.15f, 0.002f) << "the music at half, the effect as it was";
  EXPECT_LT(largestStep(ducking), 0.001f);
}

TEST(Limiter, APileUpStaysUnderMinusOneDbTruePeakWithoutClippingAndQuietSoundPassesUntouched) {
  const struct {
    const char* name;
    float level;  // of each of three sines
    bool limited;
  } cases[] = {{"pile-up", 0.9f, true}, {"quiet", 0.1f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> in(kRate / 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The quarter-rate sine at 45 degrees peaks between its samples.
      in[i] = c.level * (std::sin(kTwoPi * 11025.0f * t + 0.785f) + std::sin(kTwoPi * 440.0f * t) +
                         std::sin(kTwoPi * 1500.0f * t));
    }
    std::vector<float> out = in;
    eng::Limiter limiter(kRate, eng::Mixer::kCeilingDb);
    limiter.process(out);
    EXPECT_LE(finePeakDb(out), -1.0);
    EXPECT_LE(peak(out), 1.0f);
    if (!c.limited) {
      const std::size_t delay = static_cast<std::size_t>(limiter.latency());
      for (std::size_t i = delay; i < out.size(); i += 97) ASSERT_EQ(out[i], in[i - delay]) << i;
    }
  }
}

TEST(SoundFigures, ReadLoudnessTruePeakLowShareHighPassLossAndDc) {
  const struct {
    const char* name;
    float hz, level, offset;
    double loudness, truePeak, lowShare, highPassLoss;
  } cases[] = {
      // A full-scale 1 kHz sine reads -3.01 LUFS (the standard's own check).
      // A 100 Hz sine: 89% under the 200 Hz split (its slope), 28 dB off
      // through the 500 Hz high-pass.
      {"1 kHz full scale", 1000, 1.0f, 0.0f, -3.01, 0.0, 0.0, 0.26},
      {"1 kHz at -20 dB", 1000, 0.1f, 0.0f, -23.01, -20.0, 0.0, 0.26},
      {"100 Hz", 100, 0.5f, 0.0f, -9.0, -6.02, 0.89, 27.97},
      {"quarter rate at 45 degrees", 11025, 0.5f, 0.0f, 0.0, -6.02, 0.0, 0.0},
      {"offset", 1000, 0.25f, 0.1f, 0.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> s(3 * kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
      s[i] = c.offset + c.level * std::sin(kTwoPi * c.hz * static_cast<float>(i) / kRate + 0.785f);
    }
    const eng::SoundFigures f = eng::measureSound(s, kRate);
    EXPECT_NEAR(f.dc, c.offset, 1e-3);
    if (c.offset != 0.0f) continue;  // the rest of an offset sine is the sine's
    if (c.hz == 1000) {
      EXPECT_NEAR(f.loudness, c.loudness, 0.05);
    }
    EXPECT_NEAR(f.truePeak, c.truePeak, 0.25);
    EXPECT_NEAR(f.lowShare, c.lowShare, 0.05);
    EXPECT_NEAR(f.highPassLoss, c.highPassLoss, 0.2);
  }
  EXPECT_TRUE(std::isinf(eng::measureSound(std::vector<float>(kRate, 0.0f), kRate).loudness)) << "silence";
}
