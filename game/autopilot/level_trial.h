// Level trials: one level played headless, start to finish, by one of three
// players, in a game of its own (fresh settings, nothing written to disk).
//
//   Autopilot   the computer player (game/autopilot/autopilot.h)
//   HoldMiddle  touches the middle of the screen once the level shows and
//               never lets go
//   TapOnly     taps once to start and never touches again
//
// A trial ends at the win, at the loss, when the runner is stuck (no win long
// after the finish line, or fallen far below the track) or at the time limit.
// Times are seconds of game time from the start tap.
//
//     const pilot::TrialResult r = pilot::playLevel(level, pilot::Player::Autopilot);
//     if (r.outcome == pilot::Outcome::Win && r.toWin < 30) ...
#pragma once

#include <string>

#include "game/content/level_loader.h"

namespace pilot {

enum class Player { Autopilot, HoldMiddle, TapOnly };
enum class Outcome { Win, Lose, Stuck, TimeUp };

struct TrialSettings {
  double timeLimit = 150.0;       // seconds of game time
  double frameSeconds = 1.0 / 60.0;
  unsigned seed = 1;
};

struct TrialResult {
  Outcome outcome = Outcome::TimeUp;
  std::string endStatus;      // the game status when the trial ended
  double toFinishLine = -1;   // seconds from the start tap to the finish line; -1 never
  double toWin = -1;          // seconds from the start tap to the win; -1 never
  int coins = 0;              // the level's coins
  float multiplier = 0.0f;    // the multiplier reached at the tower
  float leastHair = 0.0f;     // the shortest her hair was during the run
};

const char* outcomeName(Outcome outcome);

TrialResult playLevel(const LevelData& level, Player player, const TrialSettings& settings = {});

}  // namespace pilot
