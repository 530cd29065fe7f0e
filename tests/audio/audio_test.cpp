// The voices, gains and pauses of eng::Audio, heard through its loopback
// output (the mix rendered into memory, as --audio-out records it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/sustained_sound.h"
#include "tests/support/heap_counter.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// The peak equals the level. At 440 Hz and 44100 samples a second a wave takes about 100 samples,
// so even a short listen meets its peak.
std::vector<float> sine(float seconds, float hz = 440.0f, float level = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * eng::kAudioSampleRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(kTwoPi * hz * static_cast<float>(i) / eng::kAudioSampleRate);
  return s;
}

float peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (const float x : s) p = std::max(p, std::abs(x));
  return p;
}

class AudioTest : public testing::Test {
 protected:
  // Where no loopback output can be opened, the object still exists but is not live, and the test
  // is skipped instead of failing.
  void SetUp() override {
    std::string error;
    audio_ = eng::Audio::openLoopback(eng::kAudioSampleRate, error);
    if (!audio_->live()) GTEST_SKIP() << error;
  }
  // The next `seconds` of the mix.
  std::vector<float> listen(float seconds) {
    // Time in these tests is the number of samples asked for, not the clock: a listen whose result
    // is dropped just moves the mix on.
    std::vector<float> out(static_cast<std::size_t>(seconds * eng::kAudioSampleRate));
    audio_->render(out);
    return out;
  }
  std::unique_ptr<eng::Audio> audio_;
};

}  // namespace

TEST_F(AudioTest, APlayedSoundIsHeardAtItsGainAndStopsWhenStopped) {
  const eng::SoundId tone = audio_->addSound(sine(1.0f));
  ASSERT_TRUE(tone.valid());
  EXPECT_EQ(peak(listen(0.05f)), 0.0f);
  const eng::Voice v = audio_->play(tone, {.gain = 0.5f});
  EXPECT_TRUE(audio_->playing(v));
  // The sine's level 0.5 times the gain 0.5 gives 0.25.
  EXPECT_NEAR(peak(listen(0.1f)), 0.25f, 0.02f);
  audio_->stop(v);
  EXPECT_FALSE(audio_->playing(v));
  listen(0.01f);  // the stop fades over a few samples
  EXPECT_EQ(peak(listen(0.05f)), 0.0f);
}

TEST_F(AudioTest, MasterGainZeroIsExactSilenceOnceItsFadeIsOver) {
  const eng::SoundId tone = audio_->addSound(sine(1.0f));
  audio_->play(tone);
  listen(0.1f);
  audio_->setMasterGain(0.0f);
  // These 10 ms have to contain the whole default fade: some of it is heard here, and the samples
  // after it must be exactly 0.
  const std::vector<float> fade = listen(0.01f);
  EXPECT_GT(peak(fade), 0.0f) << "no step down";
  for (const float s : listen(0.3f)) ASSERT_EQ(s, 0.0f);
  // The second argument is the length of the fade; with 0 the gain is there at once.
  audio_->setMasterGain(1.0f, 0.0f);
  EXPECT_GT(peak(listen(0.05f)), 0.4f) << "at once, when asked to";
}

TEST_F(AudioTest, PausingHoldsVoicesWhereTheyAreButNotThoseThatPlayThroughIt) {
  const eng::SoundId tone = audio_->addSound(sine(0.2f));
  const eng::Voice held = audio_->play(tone);
  listen(0.1f);
  audio_->setPaused(true);
  // Lets the fade into the pause pass, so that the next listen can ask for exact silence.
  listen(0.01f);
  EXPECT_EQ(peak(listen(0.3f)), 0.0f) << "the held voice is silent";
  EXPECT_TRUE(audio_->playing(held));
  const eng::Voice click = audio_->play(tone, {.throughPause = true});
  EXPECT_GT(peak(listen(0.05f)), 0.3f) << "a menu click still plays";
  audio_->stop(click);
  audio_->setPaused(false);
  EXPECT_GT(peak(listen(0.05f)), 0.3f) << "the held voice goes on";
  // The sound lasts 0.2 s and 0.1 s of it was heard before the pause. After the pause 0.05 + 0.1 s
  // are rendered, enough to finish the rest, but a voice started afresh would still be playing.
  listen(0.1f);
  EXPECT_FALSE(audio_->playing(held)) << "with only what was left of it";
}

TEST_F(AudioTest, AFullPoolGivesTheOldestOneShotsVoiceAndKeepsTheLoops) {
  // A level of 0.01 keeps the sum of a full pool small for the peak check at the end.
  const eng::SoundId tone = audio_->addSound(sine(2.0f, 440.0f, 0.01f));
  const eng::Voice loop = audio_->play(tone, {.loop = true});
  std::vector<eng::Voice> shots;
  // With the loop these fill the pool exactly, so the next play has to take a voice. The loop is
  // the oldest of them, so going by age alone would end it.
  for (int i = 0; i < eng::Audio::kVoices - 1; ++i) shots.push_back(audio_->play(tone));
  const eng::Voice newest = audio_->play(tone);
  EXPECT_TRUE(audio_->playing(newest));
  EXPECT_TRUE(audio_->playing(loop));
  EXPECT_FALSE(audio_->playing(shots.front())) << "the first one-shot gave up its voice";
  audio_->setGain(shots.front(), 1.0f);  // a stale voice is ignored, not the new sound on its source
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(audio_->playing(shots[i]));
  EXPECT_LT(peak(listen(0.05f)), 0.3f);
}

TEST_F(AudioTest, TheRecorderMixesExactlyTheSamplesOfEachFrame) {
  eng::AudioRecorder recorder(*audio_);
  double t = 0.0;
  // The recorder is given total times, not steps. 60 frames of 1/60 s make 735 samples each, 44100
  // together, though the added-up time need not be exactly 1.0; the 7 frames of 1/30 s below add
  // 1470 each, 10290 in all.
  for (int i = 0; i < 60; ++i) recorder.advanceTo(t += 1.0 / 60.0);
  EXPECT_EQ(recorder.samples().size(), 44100u);
  for (int i = 0; i < 7; ++i) recorder.advanceTo(t += 1.0 / 30.0);
  EXPECT_EQ(recorder.samples().size(), 44100u + 10290u);
  recorder.advanceTo(1.0);
  EXPECT_EQ(recorder.samples().size(), 44100u + 10290u) << "a time already recorded adds nothing";
}

TEST_F(AudioTest, ASustainedSoundFadesInWhileHeldAndOutWhenLetGo) {
  eng::SustainedSound hum(*audio_, audio_->addSound(sine(0.5f)), {.gain = 1.0f, .fadeIn = 0.1f, .fadeOut = 0.2f});
  const float frame = 1.0f / 60.0f;
  std::vector<float> levels;
  for (int i = 0; i < 30; ++i) {
    // The hold counts for the coming update only, so it is repeated in each frame. The 30 frames
    // make 0.5 s, well past the fade in of 0.1 s.
    hum.hold();
    hum.update(frame);
    levels.push_back(peak(listen(frame)));
  }
  EXPECT_LT(levels.front(), 0.2f) << "no jump to full loudness";
  EXPECT_NEAR(levels.back(), 0.5f, 0.03f) << "looping at its gain";
  int frames = 0;
  // Updates without a hold let the sound fade out: 0.2 s at 60 frames a second is 12 frames. The
  // limit of 60 ends the loop if the sound never stops.
  while (hum.sounding() && frames < 60) {
    hum.update(frame);
    listen(frame);
    ++frames;
  }
  EXPECT_NEAR(frames, 12, 1) << "0.2 s of fade";
  listen(0.01f);
  EXPECT_EQ(peak(listen(0.1f)), 0.0f);
}

TEST_F(AudioTest, PlayingPausingAndFadingAllocateNothing) {
  const eng::SoundId tone = audio_->addSound(std::vector<float>(4410, 0.1f));
  eng::SustainedSound hum(*audio_, tone, {});
  std::vector<float> out(735);
  // The sound, the hum and the output buffer are made before the count is read, so their own
  // memory is left out of it.
  const long before = heap_counter::allocations.load();
  // The rounds mix the cases: every third voice is stopped, the hum is held for 25 rounds and let
  // go for 25, and one round in 40 is paused. Each renders 735 samples, a frame of 1/60 s.
  for (int i = 0; i < 200; ++i) {
    const eng::Voice v = audio_->play(tone, {.pitch = 1.0f + 0.01f * static_cast<float>(i % 7)});
    audio_->setGain(v, 0.5f);
    if (i % 3 == 0) audio_->stop(v);
    if (i % 50 < 25) hum.hold();
    hum.update(1.0f / 60.0f);
    audio_->setPaused(i % 40 == 0);
    audio_->render(out);
  }
  EXPECT_EQ(heap_counter::allocations.load() - before, 0);
}

TEST(SilentAudio, EveryCallWorksAndNothingIsHeard) {
  auto audio = eng::Audio::silent();
  EXPECT_FALSE(audio->live());
  const std::vector<float> tone = sine(0.1f);
  const eng::SoundId id = audio->addSound(tone);
  // No sound is stored, yet the invalid id can be passed on to play, so callers need no check for
  // a silent device.
  EXPECT_FALSE(id.valid());
  const eng::Voice v = audio->play(id, {.loop = true});
  EXPECT_FALSE(audio->playing(v));
  audio->setMasterGain(0.5f);
  audio->setPaused(true);
  audio->suspend(true);
  // Filled with 1 beforehand, so the test passes only if render writes the silence itself and does
  // not leave the buffer as it was.
  std::vector<float> out(100, 1.0f);
  audio->render(out);
  EXPECT_EQ(peak(out), 0.0f);
}
