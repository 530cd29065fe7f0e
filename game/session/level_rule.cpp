/*
 * Judges two finished trials against the rule: wonInTime holds the time window, and levelProblems
 * turns each broken part into a sentence.
 */
#include "game/session/level_rule.h"

#include <cstdio>

namespace pilot {

namespace {

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

}  // namespace

bool wonInTime(const TrialResult& r) {
  // Both bounds count, so wins at exactly 30.0 s and 60.0 s pass.
  return r.outcome == Outcome::Win && r.toWin >= kShortestWin && r.toWin <= kLongestWin;
}

std::vector<std::string> levelProblems(int number, const TrialResult& autopilot, const TrialResult& hold) {
  std::vector<std::string> out;
  if (autopilot.outcome != Outcome::Win) {
    out.push_back(std::string("the autopilot does not win it (") + outcomeName(autopilot.outcome) + ", status \"" +
                  autopilot.endStatus + "\")");
  } else if (!wonInTime(autopilot)) {
    out.push_back("the win takes " + seconds(autopilot.toWin) + " s from the tap (wanted 30 to 60 s)");
  }
  // Tested apart from the autopilot's part, so a level can get two sentences; below level 4 the
  // hold result is not read.
  if (number >= kFirstSteeredLevel && hold.outcome == Outcome::Win) {
    out.push_back("level " + std::to_string(number) + " is won by holding a finger in the middle");
  }
  return out;
}

}  // namespace pilot
