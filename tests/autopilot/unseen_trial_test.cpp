// A trial leaves out what only looks or sounds (nobody watches it), and
// still ends exactly as the same level played as a watched game: the same
// outcome, times, coins, multiplier and shortest hair, to the last bit, for
// the autopilot and for the player who holds a finger in the middle. The
// hand-made levels hold every kind of piece; a few generated ones follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/levels/level_loader.h"
#include "game/session/level_trial.h"
#include "game/session/proven_level.h"
#include "tests/support/piece_kinds.h"

namespace {

struct NamedLevel {
  std::string name;
  LevelData data;
};

std::vector<NamedLevel> levelsToCompare() {
  std::vector<NamedLevel> out;
  std::string error;
  for (const std::string& file : levelFiles(std::string(TRESSES_SOURCE_DIR) + "/levels", error)) {
    std::vector<LevelData> levels;
    EXPECT_TRUE(loadLevels(file, testsupport::pieceKinds(), levels, error)) << error;
    if (!levels.empty()) out.push_back({file, std::move(levels[0])});
  }
  for (const int number : {16, 20, 25}) {
    ProvenLevel generated;
    EXPECT_TRUE(generateAttempt(number, 0, testsupport::pieceKinds(), generated, error)) << error;
    out.push_back({"generated level " + std::to_string(number), std::move(generated.data)});
  }
  return out;
}

void expectSameRun(const pilot::TrialResult& unseen, const pilot::TrialResult& watched) {
  EXPECT_EQ(pilot::outcomeName(unseen.outcome), std::string(pilot::outcomeName(watched.outcome)));
  EXPECT_EQ(unseen.endStatus, watched.endStatus);
  EXPECT_EQ(unseen.toFinishLine, watched.toFinishLine);
  EXPECT_EQ(unseen.toWin, watched.toWin);
  EXPECT_EQ(unseen.coins, watched.coins);
  EXPECT_EQ(unseen.multiplier, watched.multiplier);
  EXPECT_EQ(unseen.leastHair, watched.leastHair);
}

}  // namespace

TEST(UnseenTrial, EndsExactlyAsTheWatchedGameOfTheSameLevel) {
  const std::vector<NamedLevel> levels = levelsToCompare();
  ASSERT_GE(levels.size(), 15u);
  pilot::TrialSettings watched;
  watched.unseen = false;
  for (const NamedLevel& level : levels) {
    for (const pilot::Player who : {pilot::Player::Autopilot, pilot::Player::HoldMiddle}) {
      SCOPED_TRACE(level.name + (who == pilot::Player::Autopilot ? ", autopilot" : ", holding in the middle"));
      const pilot::TrialResult unseenRun = pilot::playLevel(level.data, who);
      expectSameRun(unseenRun, pilot::playLevel(level.data, who, watched));
      if (who == pilot::Player::Autopilot) {
        EXPECT_EQ(unseenRun.outcome, pilot::Outcome::Win) << unseenRun.endStatus;
      }
    }
  }
}
