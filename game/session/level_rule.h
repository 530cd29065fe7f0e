// The rule a level must pass to be played, for the level checker and for the
// proof of a generated level alike: the computer player wins it in 30 to 60 s
// from the start tap, and from level 4 on, a player who only holds a finger
// in the middle of the screen does not win it (the first levels teach, and
// may be won without steering).
//
//     for (const std::string& why : levelProblems(4, pilot, hold)) print(why);
#pragma once

#include <string>
#include <vector>

#include "game/session/level_trial.h"

namespace pilot {

inline constexpr double kShortestWin = 30.0;  // seconds from the tap to the win
inline constexpr double kLongestWin = 60.0;
inline constexpr int kFirstSteeredLevel = 4;  // from here on, holding still must not win

// The computer player's part of the rule: a win, in time.
bool wonInTime(const TrialResult& autopilot);
// Each part of the rule level `number` (1-based) breaks, as a sentence; empty when it passes.
std::vector<std::string> levelProblems(int number, const TrialResult& autopilot, const TrialResult& hold);

}  // namespace pilot
