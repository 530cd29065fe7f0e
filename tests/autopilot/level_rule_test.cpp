// The one rule for a good level, as the checker and the proof both apply it.
#include <gtest/gtest.h>

#include "game/session/level_rule.h"

namespace {

using pilot::Outcome;

// Builds a result by hand, so the rule is tested without playing a level. A run that is not won
// keeps toWin at -1, and its status is "die" even when the outcome is Stuck.
pilot::TrialResult played(Outcome outcome, double toWin = -1) {
  pilot::TrialResult r;
  r.outcome = outcome;
  r.toWin = toWin;
  r.endStatus = outcome == Outcome::Win ? "win" : "die";
  return r;
}

TEST(LevelRule, AWinInTimeThatHoldingStillCannotMatchPasses) {
  struct Case {
    const char* what;
    int number;
    pilot::TrialResult autopilot, hold;
    std::size_t problems;
  };
  // Both limits are inclusive: 30 and 60 pass, 29.9 and 60.1 do not. A run that was not won counts
  // as one problem, with no second one for its time of -1. Holding may win level 3 but not level
  // 4. Level 20 at 70 s breaks two rules at once, lateness and holding.
  const Case cases[] = {
      {"a 45 s win, holding loses", 5, played(Outcome::Win, 45), played(Outcome::Lose), 0},
      {"won at the shortest", 5, played(Outcome::Win, 30), played(Outcome::Lose), 0},
      {"won at the longest", 5, played(Outcome::Win, 60), played(Outcome::Lose), 0},
      {"won too soon", 5, played(Outcome::Win, 29.9), played(Outcome::Lose), 1},
      {"won too late", 5, played(Outcome::Win, 60.1), played(Outcome::Lose), 1},
      {"the autopilot loses", 5, played(Outcome::Lose), played(Outcome::Lose), 1},
      {"the autopilot gets stuck", 5, played(Outcome::Stuck), played(Outcome::Lose), 1},
      {"a teaching level holding wins", 3, played(Outcome::Win, 40), played(Outcome::Win, 40), 0},
      {"the first steered level holding wins", 4, played(Outcome::Win, 40), played(Outcome::Win, 40), 1},
      {"a generated level holding wins, too late", 20, played(Outcome::Win, 70), played(Outcome::Win, 70), 2},
  };
  for (const Case& c : cases) {
    const auto problems = pilot::levelProblems(c.number, c.autopilot, c.hold);
    EXPECT_EQ(problems.size(), c.problems) << c.what;
  }
  // 40 s is within the limits, so the holding complaint is the only one and comes first.
  EXPECT_EQ(pilot::levelProblems(4, played(Outcome::Win, 40), played(Outcome::Win, 40)).front(),
            "level 4 is won by holding a finger in the middle");
  EXPECT_EQ(pilot::levelProblems(5, played(Outcome::Lose), played(Outcome::Lose)).front(),
            "the autopilot does not win it (lose, status \"die\")");
}

}  // namespace
