// `tresses --check-levels [PATH]`: checks every level file, then plays each
// one headless with the autopilot and with two simple players (one holds a
// finger in the middle of the screen, one taps to start and never touches
// again), and prints one row per level.
#pragma once

#include <string>

// Returns the exit code: 0 every level passes; 1 a level fails a rule (the
// autopilot loses it, its win takes under 30 s or over 60 s, or the
// hold-in-the-middle player wins it from the fourth level on), each named on
// stderr; 2 a level file is bad or there is none.
int runCheckLevels(const std::string& path);
