// A colour platform in whole runs: two colour gates side by side, then a
// pink platform over a gap; the script steers her through one gate or the
// other.
#include <string>

#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using scenario::firstTime;

namespace {

const char* const kLevel = R"({"pieces": [
  {"kind": "Ground", "position": [0, 0, 0], "length": 16},
  {"kind": "IncPink", "position": [3, 0, 0.85], "length": 3, "width": 1.7},
  {"kind": "IncBlue", "position": [3, 0, -0.85], "length": 3, "width": 1.7},
  {"kind": "ColorPlatform", "position": [16, 0, 0], "color": "pink", "length": 4},
  {"kind": "Ground", "position": [20, 0, 0], "length": 60},
  {"kind": "FinishStart", "position": [70, 0, 0]},
  {"kind": "FinalPoint", "position": [70, 0, 0]},
  {"kind": "FinishTower", "position": [76, 0, 0]}]})";

}  // namespace

TEST(ScenarioColorPlatform, OnlyHairOfItsColourGetsAcross) {
  // Dragging left takes her to her left (+z), through the pink gate.
  const struct {
    const char* way;
    int dragTo;
    const char* colour;
    bool across;
  } cases[] = {{"left", 300, "pink", true}, {"right", 780, "blue", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    Session run({kLevel}, "0.3 tap 540 900\n0.5 touch 540 900\n0.7 move " + std::to_string(c.dragTo) +
                              " 900\n1.0 release\n");
    const auto r = run.until(8.0);
    EXPECT_EQ(r["hairColor"], c.colour) << c.way;
    if (c.across) {
      EXPECT_EQ(r["gameStatus"], "play") << c.way;
      EXPECT_GT(r["playerPosition"][0].get<float>(), 22.0f) << "past the gap";
      EXPECT_GT(r["playerPosition"][1].get<float>(), -0.1f) << "on the platform, not in the pit";
    } else {
      EXPECT_EQ(r["gameStatus"], "die") << c.way;
      EXPECT_GT(firstTime(r["statusTimeline"], "die"), 2.0) << "she dies at the gap, not before";
    }
  }
}
