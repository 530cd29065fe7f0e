/*
 * Loads a set of level files, plays each level with three computer players and reports the results
 * as a table. Loading comes first and stops the run with code 2 if a file fails, so play starts
 * only with a complete set. Each level then becomes one Row, which is printed at once, while
 * broken rules are collected and listed on stderr after the table.
 */
#include "app/check_levels.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/session/level_rule.h"
#include "game/session/level_trial.h"
#include "game/content/levels/level_loader.h"
#include "game/content/levels/piece_registry.h"

namespace {

struct Row {
  std::string file;
  pilot::TrialResult pilot, hold, tap;
};

std::string seconds(double s) {
  // A negative time prints as a dash, which keeps it apart from a real 0.0; 41.26 prints as 41.3.
  if (s < 0.0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

void printRow(const Row& r) {
  std::printf("%-28s %-7s %7s %7s %6d %6.1f %6.2f  %-7s %-7s\n", r.file.c_str(), pilot::outcomeName(r.pilot.outcome),
              seconds(r.pilot.toFinishLine).c_str(), seconds(r.pilot.toWin).c_str(), r.pilot.coins,
              static_cast<double>(r.pilot.multiplier), static_cast<double>(r.pilot.leastHair),
              pilot::outcomeName(r.hold.outcome), pilot::outcomeName(r.tap.outcome));
}


}  // namespace

int runCheckLevels(const std::string& path) {
  std::string error;
  const std::vector<std::string> files = levelFiles(path, error);
  if (files.empty()) {
    std::fprintf(stderr, "tresses: --check-levels: %s\n", error.c_str());
    return 2;
  }
  // Every file is checked before any is played, and every bad one is named.
  std::vector<LevelData> levels;
  bool bad = false;
  for (const std::string& f : files) {
    if (!loadLevels(f, gamePieceKinds(), levels, error)) {
      std::fprintf(stderr, "tresses: %s\n", error.c_str());
      bad = true;
    }
  }
  if (bad) return 2;

  // The widths here must match those in printRow, or the headings drift off their columns.
  std::printf("%-28s %-7s %7s %7s %6s %6s %6s  %-7s %-7s\n", "level", "result", "finish", "win", "coins", "mult",
              "hair", "hold", "tap");
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The name comes from files and the level from levels at the same index, so a successful load
    // must add exactly one level.
    Row row{std::filesystem::path(files[i]).filename().string(), pilot::playLevel(levels[i], pilot::Player::Autopilot),
            pilot::playLevel(levels[i], pilot::Player::HoldMiddle), pilot::playLevel(levels[i], pilot::Player::TapOnly)};
    printRow(row);
    std::fflush(stdout);
    // Levels count from 1, so index 3 is judged as the fourth level.
    for (const std::string& p : pilot::levelProblems(static_cast<int>(i) + 1, row.pilot, row.hold)) {
      failures.push_back(row.file + ": " + p);
    }
  }
  for (const std::string& f : failures) std::fprintf(stderr, "tresses: --check-levels: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}
