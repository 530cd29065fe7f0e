// Command line of the tresses program (documented in the README).
//
//   tresses [--headless] [--seconds S] [--dt S] [--seed N] [--data-dir DIR]
//           [--screen WxH] [--input FILE] [--report FILE|-] [--levels PATH]
//           [--ads always|never|after=S] [--race] [--date YYYY-MM-DD] ...
// parseOptions() never exits: it returns an error text, which main prints
// with the usage before exiting with code 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/services/ads.h"
#include "engine/services/consent.h"

struct Options {
  bool headless = false;
  double seconds = 10.0;
  double dt = 1.0 / 60.0;
  unsigned seed = 1;
  std::string dataDir;
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool screenGiven = false;
  eng::SafeInsets safeArea;  // --safe-area T,R,B,L: pixels the display covers at each edge
  std::string inputFile;
  std::string reportPath;  // "-" is stdout
  std::string levelsPath;
  eng::ConsentConfig consent{.applies = true};  // --consent: whether consent rules apply to this player
  bool showFps = false;        // --fps: the frame-time overlay
  eng::AdsConfig ads;  // --ads: when the simulated rewarded video is ready
  bool race = false;   // --race: the rivals run this time (the stored setting is left alone)
  std::string screenshotPath;
  double screenshotAt = -1.0;
  std::string galleryPath;
  bool verbose = false;  // --verbose: log lines for what a desktop cannot show (haptic pulses)
  int frames = 0;  // --frames: the window closes after this many frames (0: when the player closes it)
  bool autopilot = false;       // --autopilot: the computer player plays
  std::string recordPath;       // --record: every input event of the run, as an input script
  bool checkLevels = false;     // --check-levels [PATH]: validate and play every level, print the table
  std::string checkLevelsPath;  // empty: the game's own levels
  std::string audioOutPath;  // --audio-out: headless, the mix as a WAV file
  bool watch = false;  // --watch: reload the level files when they change
  int generateLevel = 0;     // --generate N FILE: write level N and exit (0: not asked)
  std::string generatePath;
  std::optional<int> date;  // --date YYYY-MM-DD: the calendar day (game/wardrobe/calendar.h); unset: today's local date
  bool help = false;
};

// Parses argv; on error returns nullopt and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usageText();
