// Generated levels: the same number always gives the same level file, and
// every level from the first generated one on is won by the autopilot in 30
// to 60 s and lost by the player who only holds a finger in the middle.
#include <gtest/gtest.h>

#include "game/autopilot/proven_level.h"
#include "game/content/levels/level_generator.h"
#include "tests/support/piece_kinds.h"

namespace {

PieceRegistry& registry() { return testsupport::pieceKinds(); }

}  // namespace

TEST(GeneratedLevels, TheSameNumberGivesTheSameFileAndAnotherNumberAnother) {
  for (int n : {16, 17, 40, 500}) {
    SCOPED_TRACE(n);
    const std::string text = levelgen::fileText(levelgen::generate(n, 0));
    EXPECT_EQ(text, levelgen::fileText(levelgen::generate(n, 0)));
    EXPECT_NE(text, levelgen::fileText(levelgen::generate(n + 1, 0)));
    EXPECT_NE(text, levelgen::fileText(levelgen::generate(n, 1))) << "another attempt is another level";
    std::string error;
    EXPECT_TRUE(parseLevel(text, "generated.json", registry(), error)) << "the file loads as any level: " << error;
  }
}

TEST(GeneratedLevels, LaterLevelsPackMoreHazards) {
  const auto hazards = [](int n) {
    int count = 0;
    const nlohmann::json level = levelgen::generate(n, 0);
    for (const auto& p : level["pieces"]) {
      const std::string kind = p["kind"];
      count += kind == "Pit" || kind == "Saw" || kind == "Scissors" || kind == "ColorPlatform" || kind == "Dec";
    }
    return count;
  };
  int early = 0, late = 0;
  for (int n = 16; n < 21; ++n) early += hazards(n);
  for (int n = 56; n < 61; ++n) late += hazards(n);
  EXPECT_GT(late, early + early / 4);
}

class ProvenLevels : public testing::TestWithParam<int> {};

TEST_P(ProvenLevels, TheAutopilotWinsInThirtyToSixtySecondsAndHoldingStillLoses) {
  std::string error;
  const auto level = provenLevel(GetParam(), registry(), error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->autopilot.outcome, pilot::Outcome::Win);
  EXPECT_GE(level->autopilot.toWin, 30.0);
  EXPECT_LE(level->autopilot.toWin, 60.0);
  EXPECT_NE(level->hold.outcome, pilot::Outcome::Win);
  const auto again = provenLevel(GetParam(), registry(), error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->attempt, level->attempt) << "the proof picks the same attempt every time";
}

// One case a level, so ctest plays them side by side.
INSTANTIATE_TEST_SUITE_P(SixteenToForty, ProvenLevels, testing::Range(16, 41));
