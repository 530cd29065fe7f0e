// tresses: the program. Picks the front end from the command line (headless
// run or a window) and hands the engine to it; the web build has its own
// entry in app/web/.
#include <cstdio>
#include <string>
#include <vector>

#include "app/check_levels.h"
#include "app/gallery.h"
#include "app/game_setup.h"
#include "app/generate_level.h"
#include "app/options.h"
#include "app/run_headless.h"
#include "app/run_io.h"
#include "app/run_window.h"
#include "engine/platform/native/exit_signals.h"

namespace {

// A game run: a SIGTERM in its first milliseconds must end it as a later one
// does (saved, reported, 143), so the handler comes before anything that
// takes time, and stays to the end, so a second signal cannot cut the save
// or the report short.
int runGame(const Options& o) {
  const eng::ExitSignals signals;
  return signals.exitCode(o.headless ? runHeadless(o, signals) : runWindow(o, signals));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = parseOptions(args, error);
  if (!options) {
    printError(error);
    std::fputs(usageText(), stderr);
    return 2;
  }
  if (options->help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (!options->galleryPath.empty()) return runGallery(options->galleryPath, fontPath());
  if (options->generateLevel > 0) {
    return runGenerateLevel(options->generateLevel, options->generatePath, TRESSES_LEVEL_DIR);
  }
  if (options->checkLevels) {
    return runCheckLevels(options->checkLevelsPath.empty() ? TRESSES_LEVEL_DIR : options->checkLevelsPath);
  }
  return runGame(*options);
}
