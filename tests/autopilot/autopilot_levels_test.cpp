// The computer player on whole levels: every shipped level, and small
// levels that each need one kind of steering to be played well.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/session/level_trial.h"
#include "game/content/levels/level_loader.h"
#include "game/content/levels/piece_registry.h"
#include "tests/support/piece_kinds.h"

namespace {

const PieceRegistry& registry() { return testsupport::pieceKinds(); }

LevelData levelFrom(const std::string& text) {
  std::string error;
  auto level = parseLevel(text, "test.json", registry(), error);
  EXPECT_TRUE(level) << error;
  return level ? *level : LevelData{};
}

}  // namespace

TEST(AutopilotLevels, WinsEveryShippedLevel) {
  std::string error;
  const auto files = levelFiles(std::string(TRESSES_SOURCE_DIR) + "/levels", error);
  ASSERT_FALSE(files.empty()) << error;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::vector<LevelData> levels;
    ASSERT_TRUE(loadLevels(file, registry(), levels, error)) << error;
    const pilot::TrialResult r = pilot::playLevel(levels[0], pilot::Player::Autopilot);
    EXPECT_EQ(r.outcome, pilot::Outcome::Win) << "ended in \"" << r.endStatus << "\"";
    EXPECT_GT(r.toWin, r.toFinishLine);
    EXPECT_GT(r.toFinishLine, 0.0);
  }
}

// A level of the given pieces (ground included from x = 44) and a finish at x = 60.
std::string trackLevel(const std::string& pieces) {
  return R"({"pieces": [)" + pieces + R"(,
      {"kind": "Ground", "position": [44, 0, 0], "length": 40},
      {"kind": "FinishStart", "position": [60, 0, 0]}, {"kind": "FinalPoint", "position": [60, 0, 0]},
      {"kind": "FinishTower", "position": [66, 0, 0]}]})";
}

// Each level asks for one kind of steering; holding a finger in the middle
// shows what happens without it.
TEST(AutopilotLevels, SteersWhereHoldingStillFails) {
  using pilot::Outcome;
  struct Case {
    const char* name;
    std::string pieces;
    std::function<void(const pilot::TrialResult& pilot, const pilot::TrialResult& hold)> check;
  };
  const auto both = [](Outcome pilotOutcome, Outcome holdOutcome) {
    return [=](const pilot::TrialResult& p, const pilot::TrialResult& h) {
      EXPECT_EQ(p.outcome, pilotOutcome) << p.endStatus;
      EXPECT_EQ(h.outcome, holdOutcome) << h.endStatus;
    };
  };
  const auto uncut = [](const pilot::TrialResult& p, const pilot::TrialResult& h) {
    EXPECT_EQ(p.outcome, Outcome::Win) << p.endStatus;
    EXPECT_GE(p.leastHair, 0.29f);  // never cut
    EXPECT_LT(h.leastHair, 0.2f);
  };
  const std::string start = R"({"kind": "Ground", "position": [-4, 0, 0], "length": 24})";
  const std::string middle = R"({"kind": "Ground", "position": [20, 0, 0], "length": 24})";
  const Case cases[] = {
      // She stands on the middle line whatever her lane, so the pit's deadly
      // volume reaches up to the track to catch a runner steered over it.
      {"a pit over her right half, its deadly volume up to the track",
       start + "," + R"({"kind": "Ground", "position": [20, 0, 1.0], "length": 8, "width": 2.2},
           {"kind": "Die", "position": [20, -4, -0.95], "length": 8, "width": 1.7, "height": 4.2},
           {"kind": "Ground", "position": [28, 0, 0], "length": 16})",
       both(Outcome::Win, Outcome::Lose)},
      {"a pink platform, the pink gate on her right and a blue one in the middle",
       start + "," + R"({"kind": "IncPink", "position": [8, 0, -1.0], "length": 3, "width": 1.0},
           {"kind": "IncBlue", "position": [8, 0, 0.2], "length": 3, "width": 1.2},
           {"kind": "ColorPlatform", "position": [20, 0, 0], "color": "pink", "length": 4},
           {"kind": "Ground", "position": [24, 0, 0], "length": 20})",
       both(Outcome::Win, Outcome::Lose)},
      {"scissors on either side of the middle, a growth gate beside them",
       start + "," + middle + "," + R"({"kind": "Scissors", "position": [14, 0, 0.6]},
           {"kind": "Scissors", "position": [24, 0, -0.6]},
           {"kind": "Inc", "position": [18, 0, -0.9], "length": 3, "width": 1.2})",
       uncut},
      // She starts blue; only the pink gate, far before the platform, saves her.
      {"a pink platform more than 20 units past the only pink gate",
       start + "," + R"({"kind": "IncPink", "position": [8, 0, 1.0], "length": 3, "width": 1.0},
           {"kind": "IncGreen", "position": [8, 0, -1.0], "length": 3, "width": 1.0},
           {"kind": "Ground", "position": [20, 0, 0], "length": 20},
           {"kind": "ColorPlatform", "position": [40, 0, 0], "color": "pink", "length": 4})",
       both(Outcome::Win, Outcome::Lose)},
      {"saws sliding across the middle", start + "," + middle + "," + R"({"kind": "Saw", "position": [18, 0, 0], "speed": 40},
           {"kind": "Saw", "position": [26, 0, 0], "speed": -40})",
       uncut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelData level = levelFrom(trackLevel(c.pieces));
    c.check(pilot::playLevel(level, pilot::Player::Autopilot), pilot::playLevel(level, pilot::Player::HoldMiddle));
  }
}
