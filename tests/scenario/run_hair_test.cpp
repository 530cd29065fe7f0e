/*
 * Runs short levels headless and checks how gates, pickups, scissors and boxes change the hair and
 * the coins. Each test puts its pieces into level JSON and starts the run with a single tap. It
 * then reads one report, taken late enough for her to have passed the pieces.
 */
#include <string>

#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using testgame::level;

namespace {
// Commas go only between entries, so n = 0 gives an empty string and no list ends in a comma.
std::string pluses(int n, float from, float gap) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ", ";
    s += R"({"kind": "Plus", "position": [)" + std::to_string(from + gap * static_cast<float>(i)) + ", 0, 0]}";
  }
  return s;
}
}  // namespace

TEST(ScenarioHair, AGrowthGatePaysACoinAStepAndThePopupAddsThemUp) {
  Session run({level(R"({"kind": "Inc", "position": [6, 0, 0], "length": 3})")}, "0.5 tap 540 600\n");
  const auto r = run.until(6.0);
  const int coins = r["coins"];
  // About 0.7 s inside a 3-long gate at her early speed: a coin on entry and every 0.2 s.
  EXPECT_GE(coins, 3);
  EXPECT_LE(coins, 6);
  EXPECT_EQ(r["levelCollectedCoins"], coins);
  EXPECT_EQ(r["texts"]["CoinsValue"], std::to_string(coins));
  EXPECT_EQ(r["texts"]["AddedPoints"], "+" + std::to_string(coins));
  // A coin from the gate is worth a third of a pickup's 0.2: three coins take 0.3 to 0.5.
  EXPECT_NEAR(r["targetHairScale"].get<double>(), 0.3 + coins * 0.06666667, 1e-4);
  int light = 0;
  for (const auto& h : r["haptics"]) light += h["kind"] == "light";
  EXPECT_EQ(light, coins);
}

TEST(ScenarioHair, PickupsStopGrowingTheHairAtItsCap) {
  // The cap needs 18 pickups, so by 14 s she must be past x = 5 + 17 x 1.2 = 25.4.
  Session run({level(pluses(30, 5, 1.2f))}, "0.2 tap 540 600\n");
  const auto r = run.until(14.0);
  // 0.3 + 18 x 0.2 reaches 3.9; the twelve pickups after that give nothing.
  EXPECT_NEAR(r["targetHairScale"].get<double>(), 3.9, 1e-4);
  EXPECT_EQ(r["coins"], 18);
}

TEST(ScenarioHair, ScissorsCutDownToATenth) {
  Session run({level(R"({"kind": "Scissors", "position": [4, 0, 0]})")}, "0.2 tap 540 600\n");
  const auto r = run.until(4.0);
  EXPECT_FLOAT_EQ(r["targetHairScale"].get<float>(), 0.1f);
  EXPECT_NEAR(r["hairScale"].get<double>(), 0.1, 1e-3);
  EXPECT_EQ(r["texts"]["AddedPoints"], "-5");
}

TEST(ScenarioHair, ColourGatesPaintAndABoxPutsOnAnAccessory) {
  Session run({level(R"({"kind": "IncGreen", "position": [4, 0, 0]}, {"kind": "AccessoriesBox", "position": [9, 0, 0]})")},
          "0.2 tap 540 600\n");
  const auto r = run.until(5.0);
  EXPECT_EQ(r["hairColor"], "green");
  EXPECT_GE(r["accessoriesType"].get<int>(), 1);
  EXPECT_LE(r["accessoriesType"].get<int>(), 4);
  EXPECT_EQ(r["coins"], 0);  // a colour gate alone gives no hair
}

TEST(ScenarioHair, AGrowingColourGatePaintsAndPaysTwiceAPlainGate) {
  // Each gate gets its own Session, destroyed on return; its destructor resets the game's global
  // state, so the second run starts afresh.
  const auto coinsThrough = [](const std::string& gate) {
    Session run({level(gate)}, "0.2 tap 540 600\n");
    const auto r = run.until(6.0);
    return std::make_pair(r["coins"].get<int>(), r["hairColor"].get<std::string>());
  };
  const auto [plain, plainColour] = coinsThrough(R"({"kind": "Inc", "position": [6, 0, 0], "length": 3})");
  const auto [pink, pinkColour] =
      coinsThrough(R"({"kind": "IncPink", "position": [6, 0, 0], "length": 3, "grow": true})");
  EXPECT_EQ(plainColour, "blue");
  EXPECT_EQ(pinkColour, "pink");
  // One coin of slack either way: 4 plain coins allow 7 to 9 pink ones.
  EXPECT_GE(pink, 2 * plain - 1);
  EXPECT_LE(pink, 2 * plain + 1);
}
