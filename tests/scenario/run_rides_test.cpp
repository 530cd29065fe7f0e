#include "tests/scenario/scenario_fixture.h"

using scenario::firstTime;
using scenario::Session;
using testgame::level;

namespace {
// Seconds in flight with a given hair length from the start of the run.
double flightTime(float hair) {
  const std::string pieces = R"({"kind": "Fly", "position": [8, 0, 0], "length": 120, "height": 200})";
  // X held grows the target hair by one a second before the zone.
  const std::string script = "0.2 tap 540 600\n0.3 key X down\n" + std::to_string(0.3 + hair - 0.3) + " key X up\n";
  Session run({level(pieces)}, script);
  const auto r = run.until(20.0);
  const double start = firstTime(r["stateTimeline"], "twist");
  const double end = firstTime(r["stateTimeline"], "walk", start);
  EXPECT_GT(start, 0.0);
  EXPECT_GT(end, start);
  return end - start;
}
}  // namespace

TEST(ScenarioRides, LongerHairFliesLonger) {
  const double shortFlight = flightTime(0.5f);
  const double longFlight = flightTime(2.5f);
  EXPECT_NEAR(shortFlight, (0.5 - 0.1) / 0.4, 0.3);
  EXPECT_NEAR(longFlight, (2.5 - 0.1) / 0.4, 0.4);
}

TEST(ScenarioRides, AFlightOverAPitNeedsHair) {
  const std::string gap = R"({"pieces": [
      {"kind": "Ground", "position": [0, 0, 0], "length": 20},
      {"kind": "Fly", "position": [10, 0, 0], "length": 12},
      {"kind": "Die", "position": [20, -4, 0], "length": 6},
      {"kind": "Ground", "position": [26, 0, 0], "length": 100},
      {"kind": "FinishStart", "position": [100, 0, 0]}, {"kind": "FinalPoint", "position": [100, 0, 0]},
      {"kind": "FinishTower", "position": [106, 0, 0]}]})";
  {
    Session run({gap}, "0.2 tap 540 600\n0.3 key X down\n2.8 key X up\n");  // long hair
    const auto r = run.until(12.0);
    EXPECT_LT(firstTime(r["statusTimeline"], "die"), 0.0);
    EXPECT_GT(r["playerPosition"][0].get<double>(), 30.0);
    EXPECT_TRUE(r["onGround"]);
    EXPECT_NEAR(r["playerPosition"][1].get<double>(), 0.0, 0.05);  // standing on the far side
  }
  {
    Session run({gap}, "0.2 tap 540 600\n");  // the hair she starts with burns out over the ground
    const auto r = run.until(12.0);
    EXPECT_GT(firstTime(r["statusTimeline"], "die"), 0.0);
    EXPECT_EQ(r["playerState"], "die");
  }
}

TEST(ScenarioRides, TheChairRidePhases) {
  Session run({level(R"({"kind": "Chair", "position": [5, 0, 0], "stopAt": 8})")}, "0.2 tap 540 600\n");
  const auto r = run.until(12.0);
  const auto& t = r["stateTimeline"];
  const double prepare = firstTime(t, "chairprepare");
  const double seat = firstTime(t, "chair");
  const double ride = firstTime(t, "chairride");
  const double drop = firstTime(t, "chairdrop");
  const double walk = firstTime(t, "walk", drop);
  ASSERT_GT(prepare, 0.0);
  EXPECT_GT(seat, prepare);
  EXPECT_NEAR(ride - seat, 0.4, 0.04);
  EXPECT_GT(drop, ride);
  EXPECT_GT(walk, drop);
  // Riding moves her 4 units a second: the stop line 8 further is reached in about 2 s.
  EXPECT_NEAR(drop - seat, 2.0, 0.35);
  EXPECT_EQ(r["playerState"], "walk");
  EXPECT_EQ(r["gameStatus"], "play");
  // The slow pulse ran from taking the chair to the drop, and then stopped.
  int during = 0, after = 0;
  for (const auto& h : r["haptics"]) {
    if (h["kind"] != "medium") continue;
    const double at = h["time"];
    (at < drop + 0.2 ? during : after) += 1;
  }
  EXPECT_GE(during, 10);
  EXPECT_EQ(after, 0);
}
