// Level generator: the levels that follow the last hand-made one.
//
// Level N (its place in the game's list, 1-based) is built from N alone:
// the same N always gives the same level, on every machine (our own mapping
// of std::mt19937's numbers, nothing from <random>'s distributions, which
// differ between standard libraries). A level is a row of sections taken from
// the hand-made levels' vocabulary (pickup rows, colour gates before a colour
// platform, side and middle pits, saws, scissors to dodge, shrink-or-grow
// pairs, flights over a gap, a chair ride, cubes) between a run-up and the
// finish. With N the sections come closer together and the hazards take a
// larger share; the track stays about as long as the last hand-made levels,
// so a run lasts 30 to 60 s. Every level has a pit in the middle of the track
// early on, so holding the finger still never wins.
//
// `attempt` picks another level for the same N: the game takes the first
// attempt the autopilot wins (see generated_levels.h).
//
//     nlohmann::json level = levelgen::generate(16, 0);
//     std::string text = levelgen::fileText(level);   // an ordinary level file
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

nlohmann::json generate(int number, int attempt);
// The level as a file: one piece a line, like the hand-made files.
std::string fileText(const nlohmann::json& level);

}  // namespace levelgen
