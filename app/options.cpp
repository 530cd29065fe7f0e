/*
 * Turns the argument list into an Options value or an error text. parseOptions walks the arguments
 * once, left to right, and checks each value on its own as it is read. Rules that link several
 * options wait until the loop is over, so the order on the command line does not matter to them.
 * The set of names seen tells an option that was typed from a field still at its default. The
 * first failure ends the parse.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "game/wardrobe/calendar.h"

namespace {

// The whole string must be a number: 1.5s is refused because parsing stops at the s.
// std::from_chars ignores the locale, so the decimal mark is a point everywhere. It also accepts
// inf and nan, which the isfinite test turns away.
bool parseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// For an unsigned type std::from_chars takes no minus sign, so -1 is refused and does not wrap to
// a huge number. A value too large for the type fails through ec.
bool parseUnsigned(const std::string& s, unsigned& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: in 1080x1920 the width must end exactly at index 4 and the height at the
// end of the string. So 1080x1920x3 fails at its second x, and x1920 fails for want of a width.
// The width may already be stored when the height fails, so the caller must drop both on false.
bool parseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  auto [p1, e1] = std::from_chars(s.data(), s.data() + x, w);
  auto [p2, e2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return e1 == std::errc() && e2 == std::errc() && p1 == s.data() + x && p2 == s.data() + s.size() && w > 0 &&
         h > 0 && w <= 16384 && h <= 16384;
}

// "T,R,B,L": four pixel counts >= 0.
bool parseInsets(const std::string& s, eng::SafeInsets& out) {
  double v[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three fields end at a comma and the last at the end of the string. For 90,0,60,0
    // the fields start at 0, 3, 5 and 8. Three numbers fail for want of a third comma; with five,
    // the last field reads as 4,5 or the like and parseDouble refuses it.
    const std::size_t end = i < 3 ? s.find(',', start) : s.size();
    if (end == std::string::npos) return false;
    if (!parseDouble(s.substr(start, end - start), v[i]) || v[i] < 0 || v[i] > 16384) return false;
    start = end + 1;
  }
  // Written only once all four fields are good, so a failed parse leaves the insets as they were.
  out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
  return true;
}

// The most frames a headless run counts.
constexpr double kMaxFrames = 2147483647.0;

// Used for error texts only: %g keeps six significant digits, so the frame limit reads as
// 2.14748e+09.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// What a finished parse may still refuse: values that only make sense
// together, and options a window cannot use.
bool checkTogether(Options& o, const std::set<std::string>& given, std::string& error) {
  // The loop has already refused a dt of 0 or less, so the division is sound. The defaults give 10
  // / (1/60) = 600 frames.
  if (o.headless && o.seconds / o.dt > kMaxFrames) {
    error = "--seconds " + number(o.seconds) + " is too long: more than " + number(kMaxFrames) + " frames of --dt";
    return false;
  }
  // A time equal to the end of the run is allowed, and the default of -1, for no --at, passes as
  // well.
  if (o.headless && o.screenshotAt > o.seconds) {
    error = "--at " + number(o.screenshotAt) + " is after the end of the run (--seconds " + number(o.seconds) + ")";
    return false;
  }
  // Looks at the names typed and not at the values, so --seconds 10 is refused for a window
  // although 10 is the default. With several such options, the one named is the first in this
  // list, not the first on the command line.
  if (!o.headless && o.galleryPath.empty() && !o.checkLevels) {
    for (const char* option : {"--seconds", "--dt", "--screenshot", "--at", "--input"}) {
      if (given.count(option)) {
        error = std::string(option) + " works only with --headless (a window runs until it is closed; K takes screenshots)";
        return false;
      }
    }
  }
  // Scripts and tests run headless without asking anyone; a person at a
  // window or a page is asked first.
  if (o.headless && !given.count("--consent")) o.consent.applies = false;
  // Runs after the loop because --safe-area may come before --screen. At 1920 high, a top of 1000
  // with a bottom of 920 is refused, while 919 leaves one row of pixels.
  if (o.safeArea.top + o.safeArea.bottom >= static_cast<float>(o.screenHeight) ||
      o.safeArea.left + o.safeArea.right >= static_cast<float>(o.screenWidth)) {
    error = "--safe-area leaves nothing of the " + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) +
            " screen";
    return false;
  }
  return true;
}

}  // namespace

// One string literal joined from its lines, so the caller must not free it. The defaults quoted in
// it repeat those in Options, such as 10 seconds, 1/60, seed 1 and 1080x1920, and have to be
// changed together with them.
const char* usageText() {
  return "usage: tresses [options]\n"
         "  (no options)          play in a window\n"
         "  --headless            run without a window (fixed frame time, scripted input)\n"
         "  --seconds S           headless: how long to run, in seconds of frame time (default 10)\n"
         "  --dt S                headless: frame time in seconds (default 1/60)\n"
         "  --seed N              random seed (default 1)\n"
         "  --data-dir DIR        where settings, analytics and screenshots go\n"
         "  --screen WxH          headless screen size in pixels (default 1080x1920)\n"
         "  --safe-area T,R,B,L   pixels a notch or rounded corners cover at each edge (default 0,0,0,0)\n"
         "  --input FILE          headless: input script (see README)\n"
         "  --report FILE|-       write the JSON report to FILE or stdout when the run ends\n"
         "  --levels PATH         a level file, or a folder of them taken in name order\n"
         "  --ads MODE            simulated rewarded video: always, never or after=S (default after=3)\n"
         "  --consent MODE        consent rules: applies or not-applies (default: applies in a\n"
         "                        window, not-applies headless)\n"
         "  --fps                 show the frame-time overlay\n"
         "  --race                the rivals run this time (the settings popup stores it for good)\n"
         "  --screenshot FILE     headless: write the main camera's frame as PNG ...\n"
         "  --at S                ... at game time S (default: the end of the run)\n"
         "  --gallery FILE        render every model into one labelled PNG and exit\n"
         "  --frames N            window: close after N frames (start-up timing)\n"
         "  --verbose             window: print a line for every haptic pulse\n"
         "  --autopilot           the computer player plays (P switches it in a window)\n"
         "  --record FILE         write every input event of the run as an input script\n"
         "  --check-levels [PATH] check and play every level (or PATH's), print a table and exit\n"
         "  --audio-out FILE      headless: record the game's sound as a 16-bit 44.1 kHz WAV\n"
         "  --watch               reload the levels when their files change (window, or headless)\n"
         "  --generate N FILE     write generated level N as a level file and exit\n"
         "  --date YYYY-MM-DD     the day the daily gift counts (default: today's local date)\n"
         "  --help                this text\n";
}

// An option given twice keeps its last value. --help does not stop the parse, so an unknown option
// after it still gives an error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only option names get in here: value() moves i past each value, so the loop never sees it as
    // an option.
    given.insert(a);
    // Moves i on to the value, and the loop's own step then lands on the next option. The
    // reference a still names the option, which the error texts rely on.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A file the run writes: a name that starts with "--" is an option the
    // value was forgotten before, not a file to create.
    auto output = [&](std::string& out) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // A single dash passes, which --report needs for stdout.
      if (!value(out)) return false;
      if (out.rfind("--", 0) != 0) return true;
      error = a + " wants the name of the file to write, got the option '" + out + "' (write ./" + out +
              " for a file of that name)";
      return false;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      if (!parseDouble(v, o.seconds) || o.seconds < 0) {
        error = "--seconds wants a number of seconds >= 0, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      // Zero is refused because checkTogether divides by this value.
      if (!parseDouble(v, o.dt) || o.dt <= 0 || o.dt > 1) {
        error = "--dt wants a frame time in (0, 1] seconds, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!parseUnsigned(v, o.seed)) {
        error = "--seed wants a non-negative integer, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, o.screenWidth, o.screenHeight)) {
        error = "--screen wants WIDTHxHEIGHT in pixels, got '" + v + "'";
        return std::nullopt;
      }
      // Tells an explicit --screen 1080x1920 from the same size left at its default.
      o.screenGiven = true;
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      if (!parseInsets(v, o.safeArea)) {
        error = "--safe-area wants TOP,RIGHT,BOTTOM,LEFT in pixels >= 0, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--input") {
      if (!value(o.inputFile)) return std::nullopt;
    } else if (a == "--report") {
      if (!output(o.reportPath)) return std::nullopt;
    } else if (a == "--levels") {
      if (!value(o.levelsPath)) return std::nullopt;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      if (!eng::parseRewardedMode(v, o.ads, error)) {
        // The mode parser puts its reason in the same string, so the option's name is added in
        // front of it.
        error = "--ads: " + error;
        return std::nullopt;
      }
    } else if (a == "--consent") {
      if (!value(v)) return std::nullopt;
      if (!eng::parseConsentMode(v, o.consent, error)) {
        error = "--consent: " + error;
        return std::nullopt;
      }
    } else if (a == "--fps") {
      o.showFps = true;
    } else if (a == "--race") {
      o.race = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--screenshot") {
      if (!output(o.screenshotPath)) return std::nullopt;
    } else if (a == "--at") {
      if (!value(v)) return std::nullopt;
      if (!parseDouble(v, o.screenshotAt) || o.screenshotAt < 0) {
        error = "--at wants a time in seconds >= 0, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--gallery") {
      if (!output(o.galleryPath)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      unsigned frames = 0;
      if (!parseUnsigned(v, frames) || frames < 1 || frames > 1000000) {
        error = "--frames wants a number of frames from 1 to 1000000, got '" + v + "'";
        return std::nullopt;
      }
      // The upper limit of 1000000 makes the cast to int lossless.
      o.frames = static_cast<int>(frames);
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--record") {
      if (!output(o.recordPath)) return std::nullopt;
    } else if (a == "--check-levels") {
      o.checkLevels = true;
      // The path is optional: the next argument is taken unless it starts with two dashes, so
      // --check-levels --verbose leaves the path empty.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkLevelsPath = args[++i];
    } else if (a == "--audio-out") {
      if (!output(o.audioOutPath)) return std::nullopt;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--generate") {
      unsigned number = 0;
      if (!value(v)) return std::nullopt;
      if (!parseUnsigned(v, number) || number < 1 || number > 1000000) {
        error = "--generate wants a level number from 1 to 1000000, got '" + v + "'";
        return std::nullopt;
      }
      // This option takes two values, the number and then the file. The level number is stored
      // after both are accepted, and it is at least 1 because 0 means not asked.
      if (!output(o.generatePath)) return std::nullopt;
      o.generateLevel = static_cast<int>(number);
    } else if (a == "--date") {
      if (!value(v)) return std::nullopt;
      o.date = calendar::parse(v);
      if (!o.date) {
        error = "--date wants a real date YYYY-MM-DD from 1970 to 9999, got '" + v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop, so --headless may stand on either side of --audio-out.
  if (!o.audioOutPath.empty() && !o.headless) {
    error = "--audio-out records a headless run: add --headless";
    return std::nullopt;
  }
  // Besides refusing, this call may change o: it turns the consent rules off for a headless run
  // without --consent.
  if (!checkTogether(o, given, error)) return std::nullopt;
  return o;
}
