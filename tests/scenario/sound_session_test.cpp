// The game's sound in whole runs, recorded as --audio-out records it: the
// mix rendered frame by frame.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "tests/scenario/scenario_fixture.h"
#include "tests/scenario/wav_span.h"

using scenario::Session;
using testgame::level;

namespace {

using scenario::between;
using scenario::kMixRate;
using scenario::kStartTap;

// The largest absolute sample. An empty span gives 0, so a stretch past the end of the recording
// passes a check for silence and fails a check for music.
float peak(std::span<const float> samples) {
  float p = 0.0f;
  for (const float s : samples) p = std::max(p, std::abs(s));
  return p;
}

// The mix of a whole run of `seconds` (one game runs at a time in a process).
std::vector<float> mixOf(const std::string& levelText, const std::string& script, double seconds,
                         std::function<void(eng::Engine&)> probe = {}) {
  Session run({levelText}, script, {}, {}, true);
  run.afterFrame(std::move(probe));
  run.until(seconds);
  const auto s = run.recorder->samples();
  // Copied into a vector, so the result does not depend on the session, which ends with this
  // function.
  return {s.begin(), s.end()};
}

}  // namespace

// Everything but the coin is the same in both runs, so their difference is
// the coin's sound alone.
TEST(ScenarioSound, ACoinPickupIsHeardWithinFiftyMillisecondsOfItsFrame) {
  double pickedAt = -1.0;
  const auto with = mixOf(level(R"({"kind": "Coin", "position": [4, 0, 0]})"), kStartTap, 3.0, [&](eng::Engine& e) {
    // Keeps the time of the first frame that finds coins in the wallet; once set, pickedAt is no
    // longer negative and later frames leave it alone.
    if (pickedAt < 0.0 && global::coins() > 0) pickedAt = e.scene().time().time;
  });
  const auto without = mixOf(level(), kStartTap, 3.0);
  ASSERT_GT(pickedAt, 0.0) << "the runner never took the coin";
  ASSERT_EQ(with.size(), without.size());
  // The size stands for "no onset found": the loop sets onset only while it still holds this
  // value, so the first difference above 0.01 wins.
  std::size_t onset = with.size();
  float loudest = 0.0f;
  for (std::size_t i = 0; i < with.size(); ++i) {
    const float d = std::abs(with[i] - without[i]);
    if (d > 0.01f && onset == with.size()) onset = i;
    loudest = std::max(loudest, d);
  }
  ASSERT_LT(onset, with.size()) << "no coin sound in the mix";
  // Sample index to seconds: at 44.1 kHz, index 52920 is 1.2 s. A coin picked at 1.2 may then be
  // heard from about 1.183 to 1.25.
  const double heard = static_cast<double>(onset) / kMixRate;
  // The frame that took the coin covers [pickedAt - 1/60, pickedAt).
  EXPECT_GE(heard, pickedAt - 1.0 / 60.0 - 1e-6);
  EXPECT_LE(heard, pickedAt + 0.05);
  EXPECT_GT(loudest, 0.2f) << "a burst, not a whisper";
  EXPECT_GT(peak(between(without, 1.0, 3.0)), 0.02f) << "the run's music plays under it";
}

TEST(ScenarioSound, SoundSwitchedOffWritesPureSilenceThroughAWholeRun) {
  const std::string busy = level(R"({"kind": "Coin", "position": [4, 0, 0]},
                                    {"kind": "Inc", "position": [7, 0, 0], "width": 3.4},
                                    {"kind": "Cube", "position": [12, 0, 0]},
                                    {"kind": "Scissors", "position": [16, 0, 0], "width": 3.4})");
  const std::string script = kStartTap + "1.0 press Settings\n1.3 press CloseSettings\n";
  // The run with sound on is the control: the same script must leave some nonzero sample, or the
  // silence of the other run would prove nothing.
  for (const int soundActive : {1, 0}) {
    SCOPED_TRACE("SoundActive " + std::to_string(soundActive));
    Session run({busy}, script, {{"SoundActive", soundActive}}, {}, true);
    const auto r = run.until(6.0);
    // A coin pays 10, so a wallet above 10 needs more than the coin.
    ASSERT_GT(r["coins"].get<int>(), 10) << "the run took the coin and grew in the gate";
    const auto all = run.recorder->samples();
    const bool silent = std::all_of(all.begin(), all.end(), [](float s) { return s == 0.0f; });
    EXPECT_EQ(silent, soundActive == 0) << "peak " << peak(all);
  }
}

TEST(ScenarioSound, TheSwitchMutesAtOnceIsStoredForGoodAndBringsTheMusicBack) {
  Session run({level()}, kStartTap +
                             "1.5 press Settings\n1.8 press SoundToggle\n2.0 press CloseSettings\n"
                             "4.0 press Settings\n4.3 press SoundToggle\n4.5 press CloseSettings\n",
              {}, {}, true);
  // Stops between the two toggles, at 1.8 and 4.3, so both checks of the stored value see the
  // switch off.
  const auto r = run.until(3.0);
  EXPECT_EQ(r["stored"]["SoundActive"], 0);
  // Read through a second store on the same folder, with 1 as the fallback, so a key that was
  // never written fails the check too.
  EXPECT_EQ(eng::FileStore((run.dir / "data").string()).get("SoundActive", 1), 0) << "on disk, not only in memory";
  run.until(7.0);
  const auto all = run.recorder->samples();
  EXPECT_GT(peak(between(all, 1.0, 1.5)), 0.02f) << "music while running";
  // The window opens 0.02 s after the toggle, a little over one frame at 60 a second, and the peak
  // must be exactly zero, not just low.
  EXPECT_EQ(peak(between(all, 1.82, 4.3)), 0.0f) << "nothing at all while switched off";
  EXPECT_GT(peak(between(all, 5.5, 7.0)), 0.02f) << "the music is back";
}

TEST(ScenarioSound, APausedGameHoldsItsSoundButStillClicks) {
  const auto all = mixOf(level(), kStartTap + "1.5 press Settings\n3.5 press CloseSettings\n", 5.0);
  EXPECT_GT(peak(between(all, 1.5, 1.55)), 0.05f) << "the settings button clicks";
  // Starts 0.1 s after the press, so the click must have died away completely by then.
  EXPECT_EQ(peak(between(all, 1.6, 3.5)), 0.0f) << "the music holds while the popup is open";
  // Starts half a second after the popup closes, to keep a click of the closing button from
  // passing as music.
  EXPECT_GT(peak(between(all, 4.0, 5.0)), 0.02f) << "and goes on after it";
}

// Switched off and on again while paused, the music goes on from where the
// pause held it, just as after a pause alone, not from its top.
TEST(ScenarioSound, SwitchedOffAndOnWhilePausedTheMusicGoesOnWhereItWas) {
  const std::string pause = kStartTap + "1.5 press Settings\n";
  const std::string close = "3.5 press CloseSettings\n";
  const auto plain = mixOf(level(), pause + close, 6.0);
  const auto toggled = mixOf(level(), pause + "2.0 press SoundToggle\n2.5 press SoundToggle\n" + close, 6.0);
  // The span points into the vector it is given, so pass only vectors that outlive it, not a
  // temporary.
  const auto after = [](const std::vector<float>& m) { return between(m, 4.0, 6.0); };
  ASSERT_GT(peak(after(plain)), 0.02f);
  double difference = 0.0, energy = 0.0;
  for (std::size_t i = 0; i < after(plain).size(); ++i) {
    difference += std::pow(after(plain)[i] - after(toggled)[i], 2.0);
    energy += std::pow(after(plain)[i], 2.0);
  }
  // Measured against the music's own energy, so its volume does not matter: 1% of the energy
  // allows an error of about a tenth of the amplitude. Music resumed at another place would
  // typically differ by about as much as its whole energy or more.
  EXPECT_LT(difference, 0.01 * energy) << "the same music at the same place";
}
