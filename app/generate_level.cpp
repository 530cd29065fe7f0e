/*
 * Produces one generated level and saves it as a file. The number must lie past the hand-made
 * levels, which are counted from the shipped folder. The level must then come back from
 * provenLevel before anything is written.
 */
#include "app/generate_level.h"

#include <cstdio>

#include "engine/core/printable.h"
#include "engine/platform/native/whole_file.h"
#include "game/session/proven_level.h"
#include "game/content/levels/level_generator.h"

int runGenerateLevel(int number, const std::string& path, const std::string& shippedLevels) {
  std::string error;
  const int handMade = static_cast<int>(levelFiles(shippedLevels, error).size());
  // With 10 hand-made files, 10 is refused and 11 is the first number accepted. An empty list
  // counts as 0, so every number from 1 up passes.
  if (number <= handMade) {
    std::fprintf(stderr, "tresses: --generate: levels 1 to %d are hand-made (levels/); generated ones start at %d\n",
                 handMade, handMade + 1);
    return 2;
  }
  const auto level = provenLevel(number, gamePieceKinds(), error);
  if (!level) {
    std::fprintf(stderr, "tresses: --generate: %s\n", error.c_str());
    return 1;
  }
  // A full disk must not leave half a level where the old file was.
  if (!eng::writeWholeFile(path, levelgen::fileText(level->json), error)) {
    std::fprintf(stderr, "tresses: --generate: cannot write %s: %s\n", eng::printable(path).c_str(), error.c_str());
    return 1;
  }
  std::printf("level %d (attempt %d): autopilot %s in %.1f s, hold %s\n", number, level->attempt,
              pilot::outcomeName(level->autopilot.outcome), level->autopilot.toWin,
              pilot::outcomeName(level->hold.outcome));
  return 0;
}
