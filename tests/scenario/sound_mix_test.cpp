// The mix of whole runs, measured as a phone player would hear it: what
// stands out over what, the music ducking under the jingles, the two
// volumes, and the peak kept under -1 dBTP.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sound_figures.h"
#include "game/sound/sound_bank.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/scenario/wav_span.h"

using nlohmann::json;
using scenario::Session;

namespace {

using scenario::between;
using scenario::kMixRate;
using scenario::kStartTap;

double loudness(std::span<const float> all, double from, double to) {
  return eng::measureSound(between(all, from, to), static_cast<int>(kMixRate)).loudness;
}

// The largest sample on a linear scale, 0 for an empty span. The wave can rise higher between two
// samples, which is why the true peak is measured separately.
float peak(std::span<const float> samples) {
  float p = 0.0f;
  for (const float s : samples) p = std::max(p, std::abs(s));
  return p;
}

// Haptic pulses serve as the clock for the mix: the report has one with its time at a coin
// (medium), a win (success) and a loss (failure), so the windows follow the run instead of fixed
// seconds. They are reported with the effects volume at 0 too.
std::vector<double> pulses(const json& report, const std::string& kind) {
  std::vector<double> t;
  for (const json& h : report["haptics"]) {
    if (h["kind"] == kind) t.push_back(h["time"].get<double>());
  }
  return t;
}

// Growth first (hair to fly on), a row of twelve coins, a stretch of music
// alone, a flight, then the finish with a finger held for the win.
const std::string kShowcase = testgame::level(R"({"kind": "Inc", "position": [2, 0, 0], "length": 5},
  {"kind": "Coin", "position": [10, 0, 0]}, {"kind": "Coin", "position": [11, 0, 0]},
  {"kind": "Coin", "position": [12, 0, 0]}, {"kind": "Coin", "position": [13, 0, 0]},
  {"kind": "Coin", "position": [14, 0, 0]}, {"kind": "Coin", "position": [15, 0, 0]},
  {"kind": "Coin", "position": [16, 0, 0]}, {"kind": "Coin", "position": [17, 0, 0]},
  {"kind": "Coin", "position": [18, 0, 0]}, {"kind": "Coin", "position": [19, 0, 0]},
  {"kind": "Coin", "position": [20, 0, 0]}, {"kind": "Coin", "position": [21, 0, 0]},
  {"kind": "Fly", "position": [40, 0, 0], "length": 8})",
                                              70.0f, 7.6f);

// The ground is broken: the first stretch is 14 long, the next is placed at 20, and the Die piece
// waits at 15, four units lower, so a player who runs straight on is lost long before the finish
// at 150.
const std::string kDeadly = R"({"pieces": [
  {"kind": "Ground", "position": [0, 0, 0], "length": 14},
  {"kind": "Die", "position": [15, -4, 0]}, {"kind": "Ground", "position": [20, 0, 0], "length": 200},
  {"kind": "FinishStart", "position": [150, 0, 0]}, {"kind": "FinalPoint", "position": [150, 0, 0]},
  {"kind": "FinishTower", "position": [157.6, 0, 0]}]})";

}  // namespace

TEST(ScenarioSoundMix, TheFanfareAndTheFlightStandOutOverACoinRowAndTheMusicSitsUnderThem) {
  Session run({kShowcase}, kStartTap + "15 touch 540 900\n", {}, {}, true);
  const json r = run.until(24.0);
  const auto mix = run.recorder->samples();
  const std::vector<double> coins = pulses(r, "medium");
  const double flight = scenario::firstTime(r["stateTimeline"], "twist");
  // The search starts at the flight, since a walk entry from before it would make the flight seem
  // to end before it began.
  const double landed = scenario::firstTime(r["stateTimeline"], "walk", flight);
  const std::vector<double> fanfare = pulses(r, "success");
  ASSERT_GT(coins.size(), 10u);
  ASSERT_GT(flight, coins[11] + 2.0) << "music alone between the coins and the flight";
  ASSERT_GT(landed, flight + 1.0);
  ASSERT_EQ(fanfare.size(), 1u) << "the run was won";

  const double row = loudness(mix, coins[0], coins[11]);
  // Starts 0.6 s after the twelfth coin so that its sound can die away, and stops 0.1 s before the
  // flight to keep the whoosh out.
  const double music = loudness(mix, coins[11] + 0.6, flight - 0.1);
  const double whoosh = loudness(mix, flight + 0.2, landed);
  const double win = loudness(mix, fanfare[0], fanfare[0] + 1.4);
  EXPECT_GT(win, row + 1.0) << "the fanfare " << win << " LUFS, the coin row " << row;
  EXPECT_GT(whoosh, row + 1.0) << "the flight " << whoosh << " LUFS, the coin row " << row;
  EXPECT_LT(music, row - 3.0) << "the music " << music << " LUFS, under the effects";
  const eng::SoundFigures all = eng::measureSound(mix, static_cast<int>(kMixRate));
  EXPECT_LE(all.truePeak, -1.0);
  EXPECT_LT(peak(mix), 1.0f) << "nothing clips";
  EXPECT_LT(std::abs(all.dc), 0.002);
}

// With the effects turned down, only the music is left: it drops by about
// 6 dB while the fail jingle plays, and comes back after it.
TEST(ScenarioSoundMix, TheMusicDucksUnderTheFailJingle) {
  Session run({kDeadly}, kStartTap, {{"effectsVolume", 0}}, {}, true);
  const json r = run.until(9.0);
  const std::vector<double> jingle = pulses(r, "failure");
  ASSERT_EQ(jingle.size(), 1u) << "the run was lost";
  const auto mix = run.recorder->samples();
  // The menu tune starts with the loss; its own rise and fall between the
  // two stretches is taken out.
  const double lost = scenario::firstTime(r["statusTimeline"], "die");
  // The bare tune without any ducking; its first sample belongs to the moment of the loss.
  const std::vector<float> tune = makeLoop(Loop::MusicMenu);
  // How many dB the sound rises from the jingle's stretch (0.3 to 1.5 s after its pulse) to the
  // one after it (2.6 to 3.8 s). The origin is the time in the run of the span's first sample: 0
  // for the mix, the loss for the bare tune. With a loss at 3.5 s and the jingle at 4.0 s, the
  // tune is measured over 0.8 to 2.0 s and 3.1 to 4.3 s, the same notes as in the mix.
  const auto change = [&](std::span<const float> s, double origin) {
    return loudness(s, jingle[0] + 2.6 - origin, jingle[0] + 3.8 - origin) -
           loudness(s, jingle[0] + 0.3 - origin, jingle[0] + 1.5 - origin);
  };
  EXPECT_NEAR(change(mix, 0.0) - change(tune, lost), 6.0, 1.0);
}

TEST(ScenarioSoundMix, TheMusicAndEffectsVolumesEachTurnTheirOwnPartDown) {
  const std::string coins = testgame::level(R"({"kind": "Coin", "position": [12, 0, 0]},
      {"kind": "Coin", "position": [13, 0, 0]}, {"kind": "Coin", "position": [14, 0, 0]},
      {"kind": "Coin", "position": [15, 0, 0]})");
  const struct {
    const char* name;
    int music, effects;
  } cases[] = {{"both full", 100, 100}, {"no music", 0, 100}, {"no effects", 100, 0}, {"half music", 50, 100}};
  // Set by the case with both volumes full, which has to stay first because the later cases are
  // measured against it.
  double fullMusic = 0.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session run({coins}, kStartTap, {{"musicVolume", c.music}, {"effectsVolume", c.effects}}, {}, true);
    const json r = run.until(5.5);
    const std::vector<double> taken = pulses(r, "medium");
    ASSERT_EQ(taken.size(), 4u);
    const auto mix = run.recorder->samples();
    const double musicAlone = loudness(mix, 1.5, taken[0] - 0.05);
    const float coinPeak = peak(between(mix, taken[0] - 0.02, taken[3] + 0.3));
    if (c.music == 100 && c.effects == 100) fullMusic = musicAlone;
    // Zero is checked apart because log10(0) has no finite value; the silence has to be exact,
    // with every sample at 0.
    if (c.music == 0) {
      EXPECT_EQ(peak(between(mix, 1.5, taken[0] - 0.05)), 0.0f) << "no music at all";
    } else {
      // The volume is expected to act as a plain factor on the samples: 50 gives 20 * log10(0.5),
      // about 6 dB under fullMusic, and 100 gives no change.
      EXPECT_NEAR(musicAlone, fullMusic + 20.0 * std::log10(c.music / 100.0), 0.5);
    }
    if (c.effects == 0) {
      EXPECT_LT(coinPeak, 2.0f * peak(between(mix, 1.5, taken[0] - 0.05))) << "the coins are not heard";
    } else {
      EXPECT_GT(coinPeak, 0.1f) << "the coins are heard";
    }
    EXPECT_EQ(r["stored"]["musicVolume"], c.music);
    EXPECT_EQ(r["stored"]["effectsVolume"], c.effects);
  }
}

TEST(ScenarioSoundMix, TheVolumeRowsStepByTenWithinTheirRangeAndAreStoredAtOnce) {
  std::string script = kStartTap + "1.0 press Settings\n";
  for (int i = 0; i < 12; ++i) script += std::to_string(2.5 + 0.05 * i) + " press EffectsDown\n";
  // From 80 the music goes 70, 60, 70, 60, 70, 80, 90, 100, and the last press up finds it at 100
  // and leaves it there.
  script += "3.2 press MusicDown\n3.3 press MusicDown\n3.4 press MusicUp\n3.5 press MusicDown\n3.6 press MusicUp\n"
            "3.7 press MusicUp\n3.8 press MusicUp\n3.9 press MusicUp\n4.0 press MusicUp\n";
  Session run({testgame::level()}, script, {{"musicVolume", 80}}, {}, true);
  const json r = run.until(4.2);
  EXPECT_EQ(r["stored"]["effectsVolume"], 0) << "twelve steps down stop at nothing";
  EXPECT_EQ(r["stored"]["musicVolume"], 100) << "and up at full";
  // A second store reads the same folder while the session is still alive, so values written only
  // on the way out would show as missing (-1) or as the old 80.
  const eng::FileStore disk((run.dir / "data").string());
  EXPECT_EQ(disk.get("effectsVolume", -1), 0) << "on disk, not only in memory";
  EXPECT_EQ(disk.get("musicVolume", -1), 100);
  EXPECT_FALSE(r["stored"].contains("SoundActive")) << "the switch is left alone";
}

// Web portals ask for it: nothing of the game is heard over an advert, the
// jingle that came with it included; the music is where it was afterwards.
TEST(ScenarioSoundMix, AnAdvertHoldsTheGamesSoundUntilItCloses) {
  eng::AdsConfig ads;
  ads.interstitialGrace = 0.0;  // an advert with the first lose screen
  const std::string pit = testgame::level(R"({"kind": "Pit", "position": [10, 0, 0]})");
  Session run({pit}, kStartTap, {}, ads, true);
  const json r = run.until(9.0);
  // A time stays at -1 if its event never came, and the two assertions below then end the test
  // before any window is cut from it.
  double shown = -1.0, closed = -1.0;
  for (const json& e : r["ads"]) {
    if (e["event"] == "interstitial shown") shown = e["time"].get<double>();
    if (e["event"] == "interstitial closed") closed = e["time"].get<double>();
  }
  ASSERT_GT(shown, 0.0);
  ASSERT_GT(closed, shown + 2.0);
  const auto mix = run.recorder->samples();
  EXPECT_GT(peak(between(mix, shown - 1.0, shown - 0.2)), 0.02f) << "sound before it";
  // The silence is measured from about 29 ms after the advert is shown, one frame plus 12 ms,
  // which gives the sound playing at that moment time to stop. From there on a single nonzero
  // sample fails the check.
  EXPECT_EQ(peak(between(mix, shown + 1.0 / 60.0 + 0.012, closed)), 0.0f) << "none over it";
  EXPECT_GT(peak(between(mix, closed + 0.1, closed + 1.0)), 0.02f) << "sound after it";
}
