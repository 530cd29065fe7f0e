// The finish in whole runs: the runner takes her pickups, crosses the finish
// line, and the script holds a finger on the screen at the tower.
#include <string>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/finishMeter.h"
#include "game/track/finishMeterItem.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using scenario::firstTime;

namespace {

constexpr double kHeldToWin = 0.9 + 3.1415927 / 1.4;

// `pickups` hair pickups down the middle, then `more` pieces (JSON, comma
// separated), the finish line at 18 and the tower at 24.
std::string finishLevel(int pickups, const std::string& more) {
  std::string pieces = more;
  for (int i = 0; i < pickups; ++i) {
    if (!pieces.empty()) pieces += ", ";
    pieces += R"({"kind": "Plus", "position": [)" + std::to_string(3 + 1.2 * i) + ", 0, 0]}";
  }
  return testgame::level(pieces, 18.0f);
}

// A sector `fromTop` places down the column (the top one is 0), in a stack of eight.
std::string sector(int fromTop, float multiplier) {
  return R"({"kind": "FinishSector", "position": [7, )" + std::to_string(2.2 * (7 - fromTop)) +
         R"(, 5], "Multiplicator": )" + std::to_string(multiplier) + "}";
}

}  // namespace

TEST(ScenarioFinish, LongerHairBreaksMoreSectorsAndTheLastOneCounts) {
  // She starts with hair 0.3 and every pickup adds 0.2; at 2.5 the hair comes all the way down.
  const struct {
    int pickups;
    float multiplier;
  } cases[] = {{1, 1.5f}, {2, 2.0f}, {8, 5.0f}, {11, 10.0f}};
  std::string stack;
  const float multipliers[] = {1.2f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 10.0f};
  for (int i = 0; i < 8; ++i) stack += (i ? ", " : "") + sector(i, multipliers[i]);
  for (const auto& c : cases) {
    Session run({finishLevel(c.pickups, stack)}, "0.3 tap 540 900\n6 touch 540 900\n11 release\n");
    const auto r = run.until(11.0);
    ASSERT_EQ(r["gameStatus"], "win") << c.pickups;
    EXPECT_EQ(r["coinMultiplicator"].get<float>(), c.multiplier) << c.pickups << " pickups";
  }
}

TEST(ScenarioFinish, TheTowerWinsAfterHeldTimeWhetherHeldOrTapped) {
  std::string taps;
  for (int i = 0; i < 33; ++i) {  // a tenth of a second on, a tenth off, until just after the win
    const double t = 6.0 + 0.2 * i;
    taps += std::to_string(t) + " touch 540 900\n" + std::to_string(t + 0.1) + " release\n";
  }
  const struct {
    const char* how;
    std::string script;
    double minSeconds, maxSeconds;  // from the first touch to the win
  } cases[] = {{"held", "6 touch 540 900\n20 release\n", kHeldToWin - 0.05, kHeldToWin + 0.1},
               // Each tap is held 7 frames of 12 (the lifting frame still sees the finger).
               {"tapped", taps, kHeldToWin * 12 / 7 - 0.1, kHeldToWin * 12 / 7 + 0.15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Session run({finishLevel(0, "")}, "0.3 tap 540 900\n" + c.script);
    const auto r = run.until(20.0);
    const double arrived = firstTime(r["statusTimeline"], "towerprepare");
    ASSERT_GT(arrived, 0.0);
    ASSERT_LT(arrived + 0.85, 6.0) << "at the tower before the first touch";
    const double won = firstTime(r["statusTimeline"], "win");
    EXPECT_GT(won - 6.0, c.minSeconds) << c.how;
    EXPECT_LT(won - 6.0, c.maxSeconds) << c.how;
    EXPECT_EQ(r["playerState"], "win");
  }
}

TEST(ScenarioFinish, TheMeterLightsTheMarksSheRunsOver) {
  Session run({finishLevel(0, R"({"kind": "FinishMeter", "position": [18, 0, 0]})")}, "0.3 tap 540 900\n");
  run.until(7.0);
  eng::Object* meterObject = run.engine->scene().find("FinishMeter");
  ASSERT_NE(meterObject, nullptr);
  const finishMeter& meter = *meterObject->getComponent<finishMeter>();
  int lit = 0;
  for (int k = 1; k <= 199; ++k) {
    const auto* item = meter.items[static_cast<std::size_t>(k)].get()->getComponent<finishMeterItem>();
    const bool gold = item->colorBlock.get()->material() == item->color3;
    if (gold) ++lit;
    if (k > 8) {
      EXPECT_FALSE(gold) << "mark " << k << " lies past the tower";
    }
  }
  EXPECT_GE(lit, 5);
  EXPECT_LE(lit, 7);
}
