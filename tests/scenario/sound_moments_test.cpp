// Every moment that matters in a run has its sound at its instant: the mix
// of whole runs (the music turned down to nothing, so only the effects are
// left) holds a sound starting within a frame of each heavy pulse, the gift
// box, the chair, the win and the loss.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "game/player/player.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/scenario/wav_span.h"

using nlohmann::json;
using scenario::Session;

namespace {

using scenario::kMixRate;
constexpr std::size_t kWindow = 220;  // 5 ms

// Energy of each 5 ms of the mix.
std::vector<double> energies(std::span<const float> samples) {
  std::vector<double> e(samples.size() / kWindow, 0.0);
  for (std::size_t i = 0; i < e.size() * kWindow; ++i) e[i / kWindow] += static_cast<double>(samples[i]) * samples[i];
  return e;
}

// A sound starts in [from, to): some 5 ms holds four times the energy of
// the 40 ms before it (and is more than a whisper).
bool onsetBetween(const std::vector<double>& e, double from, double to) {
  const auto first = static_cast<std::size_t>(std::max(0.0, from) * kMixRate / kWindow);
  const auto last = std::min(e.size(), static_cast<std::size_t>(to * kMixRate / kWindow) + 1);
  for (std::size_t k = std::max<std::size_t>(first, 8); k < last; ++k) {
    double before = 0.0;
    for (std::size_t j = k - 8; j < k; ++j) before += e[j] / 8.0;
    if (e[k] > 1e-3 && e[k] > 4.0 * before) return true;
  }
  return false;
}

struct Moment {
  double time;
  std::string what;
};

// Every piece kind a run can meet on its way, straight down the middle, a
// couple of seconds apart; a finger held from the chair on brings the
// tower's hair down.
const std::string kEveryPiece = R"({"pieces": [
  {"kind": "Ground", "position": [0, 0, 0], "length": 200},
  {"kind": "Coin", "position": [6, 0, 0]}, {"kind": "Coin", "position": [7, 0, 0]},
  {"kind": "Coin", "position": [8, 0, 0]}, {"kind": "Coin", "position": [14, 0, 0], "superCoin": true},
  {"kind": "Inc", "position": [20, 0, 0], "length": 6}, {"kind": "Dec", "position": [30, 0, 0]},
  {"kind": "IncPink", "position": [36, 0, 0]}, {"kind": "Ring", "position": [44, 0, 0]},
  {"kind": "Cube", "position": [52, 0, 0]}, {"kind": "AccessoriesBox", "position": [60, 0, 0]},
  {"kind": "Scissors", "position": [68, 0, 0]}, {"kind": "Saw", "position": [76, 0, 0], "speed": 0.01},
  {"kind": "Plus", "position": [84, 0, 0]}, {"kind": "IncGreen", "position": [92, 0, 0]},
  {"kind": "Inc", "position": [96, 0, 0], "length": 6}, {"kind": "Decoration", "position": [100, 0, 3]},
  {"kind": "Hint", "position": [102, 0, 0]}, {"kind": "Fly", "position": [106, 0, 0], "length": 4},
  {"kind": "Chair", "position": [125, 0, 0]},
  {"kind": "FinishStart", "position": [160, 0, 0]}, {"kind": "FinalPoint", "position": [160, 0, 0]},
  {"kind": "FinishTower", "position": [167.6, 0, 0]},
  {"kind": "FinishSector", "position": [160, 0, 4], "Multiplicator": 2}]})";

struct Heard {
  std::vector<float> mix;
  std::vector<Moment> moments;
  json report;
};

Heard play(const std::string& levelText, const std::string& script, double seconds) {
  Session s({levelText}, script, {{"musicVolume", 0}}, {}, true);
  Heard run;
  int accessory = -1;
  s.afterFrame([&](eng::Engine& e) {
    const player* p = player::Instance();
    if (!p) return;
    if (accessory >= 0 && p->accessoriesType != accessory) run.moments.push_back({e.scene().time().time, "gift box"});
    accessory = p->accessoriesType;
  });
  run.report = s.until(seconds);
  for (const json& h : run.report["haptics"]) {
    if (h["kind"] == "heavy") run.moments.push_back({h["time"].get<double>(), "heavy pulse"});
  }
  for (const char* status : {"win", "die"}) {
    const double t = scenario::firstTime(run.report["statusTimeline"], status);
    if (t >= 0.0) run.moments.push_back({t, status});
  }
  const double seated = scenario::firstTime(run.report["stateTimeline"], "chair");
  if (seated >= 0.0) run.moments.push_back({seated, "sitting down"});
  const auto samples = s.recorder->samples();
  run.mix.assign(samples.begin(), samples.end());
  return run;
}

}  // namespace

TEST(ScenarioSoundMoments, EveryMomentOfARunIsHeardWithinAFrameOfIt) {
  const std::string start = "0.3 tap 540 900\n";
  const std::string deadly = R"({"pieces": [
      {"kind": "Ground", "position": [0, 0, 0], "length": 14},
      {"kind": "Die", "position": [15, -4, 0]}, {"kind": "Ground", "position": [20, 0, 0], "length": 200},
      {"kind": "FinishStart", "position": [150, 0, 0]}, {"kind": "FinalPoint", "position": [150, 0, 0]},
      {"kind": "FinishTower", "position": [157.6, 0, 0]}]})";
  const std::string pit = testgame::level(R"({"kind": "Pit", "position": [10, 0, 0]})");
  const struct {
    const char* name;
    std::string level;
    std::string script;
    double seconds;
    std::vector<std::string> expected;  // at least one of each
  } runs[] = {
      {"every piece", kEveryPiece, start + "20 touch 540 900\n", 43.0, {"heavy pulse", "gift box", "sitting down", "win"}},
      {"a deadly volume", deadly, start, 8.0, {"die"}},
      {"a pit", pit, start, 8.0, {"die"}},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    const Heard run = play(r.level, r.script, r.seconds);
    for (const std::string& what : r.expected) {
      EXPECT_TRUE(std::any_of(run.moments.begin(), run.moments.end(), [&](const Moment& m) { return m.what == what; }))
          << "the run never met: " << what;
    }
    const std::vector<double> e = energies(run.mix);
    for (const Moment& m : run.moments) {
      // The frame that brought it covers [time - 1/60, time); the board may
      // start a sound up to 15 ms late to keep repeats apart.
      EXPECT_TRUE(onsetBetween(e, m.time - 1.0 / 60.0 - 0.005, m.time + 0.03)) << m.what << " at " << m.time << " s";
    }
  }
}
