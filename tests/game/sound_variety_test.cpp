// Repeated sounds do not repeat: coins in a row and growth steps climb, and
// pickups and breaks wander a little in pitch and start.
#include "game/sound/sound_variety.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Twelve semitones make an octave, so a pitch ratio of 1 gives 0, 2 gives 12 and 0.5 gives -12.
float semitones(float pitch) { return 12.0f * std::log2(pitch); }

}  // namespace

TEST(SoundVariety, CoinsInARowAndGrowthStepsClimbAndStartOverAfterAPause) {
  for (const auto& [sound, apart] : {std::pair{Sound::Coin, 0.17}, std::pair{Sound::Grow, 0.2}}) {
    SCOPED_TRACE(soundName(sound));
    SoundVariety v;
    std::vector<float> row;
    // One object serves the whole row, since the climb depends on the calls before. The six coins
    // start at 1.0 s and end at 1.85 s, the growth steps end at 2.0 s, so the call at 10.0 s below
    // comes after a pause of about eight seconds.
    for (int i = 0; i < 6; ++i) row.push_back(semitones(v.next(sound, 1.0 + apart * i).pitch));
    EXPECT_NEAR(row.front(), 0.0f, 1e-4f);
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()) && row.back() >= 9.0f) << "each one higher";
    EXPECT_NEAR(semitones(v.next(sound, 10.0).pitch), 0.0f, 1e-4f) << "a new row starts low";
    EXPECT_EQ(v.next(sound, 10.1).delay, 0.0f) << "on time";
  }
}

TEST(SoundVariety, PickupsAndBreaksWanderWithinOneAndAHalfSemitonesAndFifteenMilliseconds) {
  for (const Sound sound : {Sound::Plus, Sound::CubeBurst, Sound::SectorBreak, Sound::RingBurst}) {
    SCOPED_TRACE(soundName(sound));
    SoundVariety v;
    std::set<float> pitches, delays;
    // Both start at 0, the unchanged pitch, so the spread checks below pass only if some pitch
    // really fell under -1 and another rose over 1 semitone.
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
      const eng::PlayOptions o = v.next(sound, 0.1 * i);
      low = std::min(low, semitones(o.pitch));
      high = std::max(high, semitones(o.pitch));
      EXPECT_GE(o.delay, 0.0f);
      EXPECT_LE(o.delay, SoundVariety::kLateSeconds);
      pitches.insert(o.pitch);
      delays.insert(o.delay);
    }
    EXPECT_GE(low, -1.5f);
    EXPECT_LE(high, 1.5f);
    EXPECT_LT(low, -1.0f) << "they spread over the range";
    EXPECT_GT(high, 1.0f);
    EXPECT_GT(pitches.size(), 150u);
    EXPECT_GT(delays.size(), 150u);
  }
  SoundVariety v;
  // Exact equality is meant: even a tiny wander in the jingle's pitch would fail here.
  EXPECT_EQ(v.next(Sound::Win, 1.0).pitch, 1.0f) << "a jingle is always itself";
}
