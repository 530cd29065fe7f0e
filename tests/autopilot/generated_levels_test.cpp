// Generated levels: the same number always gives the same level file, and
// every level from the first generated one on is won by the autopilot in 30
// to 60 s and lost by the player who only holds a finger in the middle. A
// proof played as the game plays it beside a live run (the trials' runs in
// quiet steps, the rest in between) picks the same attempt, and its quiet
// steps build nothing.
#include <gtest/gtest.h>

#include "game/session/proven_level.h"
#include "game/content/levels/level_generator.h"
#include "tests/support/heap_counter.h"
#include "tests/support/piece_kinds.h"

namespace {

const PieceRegistry& registry() { return testsupport::pieceKinds(); }

struct BesideARun {
  std::optional<ProvenLevel> level;
  long quietSteps = 0;
  long quietAllocations = 0;
};

// Quiet steps whenever there are any, as while the player runs; one frame
// that may do anything otherwise, as while a screen is up.
BesideARun proveBesideARun(int number) {
  BesideARun out;
  LevelProof proof(number, registry());
  while (!proof.done()) {
    if (!proof.hasQuietWork()) {
      proof.step(1);
      continue;
    }
    const long before = heap_counter::allocations.load();
    proof.step(1, ProofWork::Quiet);
    out.quietAllocations += heap_counter::allocations.load() - before;
    ++out.quietSteps;
  }
  out.level = std::move(proof.level());
  return out;
}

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

  const BesideARun beside = proveBesideARun(GetParam());
  ASSERT_TRUE(beside.level);
  EXPECT_EQ(beside.level->attempt, level->attempt) << "the proof picks the same attempt every time";
  EXPECT_EQ(beside.level->autopilot.toWin, level->autopilot.toWin) << "played in slices, a trial is the same game";
  EXPECT_EQ(beside.level->hold.outcome, level->hold.outcome);
  EXPECT_GT(beside.quietSteps, static_cast<long>(60.0 * (level->autopilot.toFinishLine - 1.0)))
      << "her runs go by in quiet steps";
  EXPECT_EQ(beside.quietAllocations, 0) << "her runs, coin pickups and all, allocate nothing";
}

TEST(LevelProofSteps, AQuietStepBuildsNothing) {
  LevelProof proof(16, registry());
  EXPECT_FALSE(proof.hasQuietWork()) << "no trial is built yet";
  const long before = heap_counter::allocations.load();
  EXPECT_FALSE(proof.step(100, ProofWork::Quiet));
  EXPECT_EQ(heap_counter::allocations.load() - before, 0);
  EXPECT_FALSE(proof.hasQuietWork()) << "still nothing built";
  while (!proof.hasQuietWork()) proof.step(1);
  EXPECT_FALSE(proof.done());
}

// One case a level, so ctest plays them side by side.
INSTANTIATE_TEST_SUITE_P(SixteenToForty, ProvenLevels, testing::Range(16, 41));
