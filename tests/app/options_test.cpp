/*
 * Checks how command-line arguments become run options: defaults, values read, combinations
 * refused and the message a refusal gives. The tests pass their arguments through one small
 * helper, which hands back either the options or nothing, with the reason for a refusal in a
 * string the test owns. Accepted command lines are checked field by field, refused ones mainly by
 * the option their message names. Rules that join several options, such as those that need a
 * headless run, are tables of cases, with accepted neighbours beside the refused ones to show
 * where the limit lies.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/options.h"

namespace {

// The list holds no program name: an empty one is a command line without options. It is taken by
// value so that a test can write it in braces.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) { return parseOptions(args, error); }

}  // namespace

TEST(Options, DefaultsOpenTheWindow) {
  std::string error;
  const auto o = parse({}, error);
  // Stops the test when nothing was parsed, since the lines below read through the optional.
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  EXPECT_DOUBLE_EQ(o->seconds, 10.0);
  EXPECT_DOUBLE_EQ(o->dt, 1.0 / 60.0);
  EXPECT_EQ(o->screenWidth, 1080);
  EXPECT_EQ(o->screenHeight, 1920);
  EXPECT_TRUE(o->consent.applies);
  EXPECT_FALSE(o->race);
  EXPECT_FALSE(o->verbose) << "quiet unless asked";
}

TEST(Options, EveryValueOptionIsRead) {
  std::string error;
  // The leading --headless is needed: --seconds, --dt, --input, --screenshot, --at and --audio-out
  // are refused without it. The screenshot time 1.5 also has to lie within the 2 seconds of the
  // run.
  const auto o = parse({"--headless", "--seconds", "2", "--dt", "0.02", "--seed", "7", "--data-dir", "/tmp/d",
                        "--screen", "540x960", "--input", "in.txt", "--report", "-", "--levels", "lv",
                        "--consent", "not-applies", "--fps", "--race", "--screenshot", "s.png", "--at", "1.5", "--frames", "3",
                        "--verbose",
                        "--audio-out", "mix.wav", "--watch", "--generate", "20", "g.json"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(o->seconds, 2.0);
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->screenWidth, 540);
  EXPECT_EQ(o->screenHeight, 960);
  EXPECT_EQ(o->inputFile, "in.txt");
  EXPECT_EQ(o->reportPath, "-");
  EXPECT_EQ(o->levelsPath, "lv");
  EXPECT_FALSE(o->consent.applies);
  EXPECT_TRUE(o->showFps);
  EXPECT_TRUE(o->race);
  EXPECT_EQ(o->screenshotPath, "s.png");
  EXPECT_DOUBLE_EQ(o->screenshotAt, 1.5);
  EXPECT_EQ(o->frames, 3);
  EXPECT_TRUE(o->verbose);
  EXPECT_EQ(o->audioOutPath, "mix.wav");
  EXPECT_TRUE(o->watch);
  // --generate takes two values, the level and then the file, so both are checked.
  EXPECT_EQ(o->generateLevel, 20);
  EXPECT_EQ(o->generatePath, "g.json");
}

TEST(Options, BadInputIsRefusedWithTheOptionNamed) {
  // In these rows the last option is the one refused, and the check below relies on it. Only the
  // option's name is looked for in the message, not its wording.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},          {"--seconds"},          {"--seconds", "-1"},     {"--seconds", "soon"},
      {"--dt", "0"},        {"--dt", "2"},          {"--seed", "-3"},        {"--screen", "540"},
      {"--screen", "0x9"},  {"--screen", "99999x9"}, {"--at", "-2"},          {"--consent", "maybe"},
      {"--ads", "sometimes"}, {"--seconds", "inf"},   {"--frames", "0"},       {"--frames", "-1"},
      {"--frames", "many"},
      {"--audio-out", "mix.wav"},  // a window plays its sound, only a headless run records it
      {"--headless", "--audio-out"},
      {"--generate", "0", "g.json"}, {"--generate", "next", "g.json"}, {"--generate", "20"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    // The option at fault is the last one given.
    const auto option = std::find_if(args.rbegin(), args.rend(), [](const std::string& a) { return a.starts_with("--"); });
    // The backward search wants two dashes, so it passes over values such as "-1" and, for
    // --generate 0 g.json, steps back over both. A row needs at least one such argument, or there
    // is nothing here to read.
    EXPECT_NE(error.find(*option), std::string::npos) << "'" << error << "' does not name " << *option;
  }
}

TEST(Options, ValuesThatDoNotFitTheRunAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // start of the message
  };
  // The long runs are judged with their step: 40000000 s at 0.01 s is 4e9 steps. Converting a
  // floating-point number too large for an integer type is undefined in C++, so sizes like 1e300
  // have to be caught before any such conversion.
  const Case cases[] = {
      {{"--headless", "--seconds", "1e300"}, "--seconds 1e+300 is too long"},
      {{"--headless", "--seconds", "1e19"}, "--seconds 1e+19 is too long"},
      {{"--headless", "--seconds", "40000000", "--dt", "0.01"}, "--seconds 4e+07 is too long"},
      {{"--headless", "--seconds", "2", "--screenshot", "s.png", "--at", "3"}, "--at 3 is after the end of the run"},
      {{"--seconds", "3"}, "--seconds works only with --headless"},
      {{"--dt", "0.5"}, "--dt works only with --headless"},
      {{"--screenshot", "s.png"}, "--screenshot works only with --headless"},
      {{"--at", "1"}, "--at works only with --headless"},
      {{"--input", "in.txt"}, "--input works only with --headless"},
      // An output's name forgotten: the next option is not a file to write.
      {{"--generate", "16", "--headless"}, "--generate wants the name of the file to write, got the option '--headless'"},
      {{"--headless", "--report", "--race"}, "--report wants the name of the file to write"},
      {{"--headless", "--record", "--seconds", "2"}, "--record wants the name of the file to write"},
      {{"--headless", "--screenshot", "--at"}, "--screenshot wants the name of the file to write"},
      {{"--headless", "--audio-out", "--x.wav"}, "--audio-out wants the name of the file to write"},
      {{"--gallery", "--fps"}, "--gallery wants the name of the file to write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " ... " + c.error);
    std::string error;
    EXPECT_FALSE(parse(c.args, error));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves its end open.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  // A screenshot at the very end is allowed: --at 2 fits a run of 2 s, while --at 3 in the table
  // does not.
  EXPECT_TRUE(parse({"--headless", "--seconds", "2", "--screenshot", "s.png", "--at", "2"}, error)) << error;
  // Here --at comes before --headless, so the options can be checked against one another only
  // after the whole line is read.
  EXPECT_TRUE(parse({"--at", "9", "--headless", "--screenshot", "s.png"}, error)) << "within the default 10 s";
  // At the default 1/60 s this is 1.8e9 steps, accepted, against the 4e9 refused above.
  EXPECT_TRUE(parse({"--headless", "--seconds", "30000000"}, error)) << error;
  // The "./" keeps the name from starting with two dashes, which is how a file with an option's
  // name can still be written.
  EXPECT_TRUE(parse({"--generate", "16", "./--headless", "--report", "-"}, error)) << "a path, and stdout";
  EXPECT_TRUE(parse({"--report", "-"}, error)) << "a window reports when it is closed";
}

TEST(Options, HeadlessRunsDefaultToConsentNotApplyingTheWindowAsks) {
  struct Case {
    std::vector<std::string> args;
    bool applies;
  };
  // The last two rows each ask for the opposite of their mode's default, which shows that an
  // explicit --consent wins over it.
  const Case cases[] = {
      {{}, true},
      {{"--headless"}, false},
      {{"--headless", "--consent", "applies"}, true},
      {{"--consent", "not-applies"}, false},
  };
  for (const Case& c : cases) {
    // Prints the whole list because the first row is empty and has no first argument to name it
    // by.
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    const auto o = parse(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->consent.applies, c.applies);
  }
}

TEST(Options, DateIsARealCalendarDay) {
  std::string error;
  const auto unset = parse({"--headless"}, error);
  ASSERT_TRUE(unset) << error;
  // The date stays empty instead of being filled in by the parser, so code that reads it has to
  // handle the missing value.
  EXPECT_FALSE(unset->date) << "no --date: today's local date";
  const auto given = parse({"--headless", "--date", "2027-01-04"}, error);
  ASSERT_TRUE(given) << error;
  // 57 years of 365 days are 20805, the leap days from 1972 to 2024 add 14, and January 4 is 3
  // days after the 1st: 20822.
  EXPECT_EQ(given->date, 20822);  // days since 1970-01-01
  // February 30 has the right shape but is no day; others have too few or too many digits in a
  // part.
  for (const char* bad : {"2027-02-30", "tomorrow", "27-01-04", "2027-1-4", "10000-01-01", ""}) {
    EXPECT_FALSE(parse({"--headless", "--date", bad}, error)) << bad;
    EXPECT_NE(error.find("--date"), std::string::npos) << error;
  }
  EXPECT_FALSE(parse({"--headless", "--date"}, error));
}

TEST(Options, SafeAreaIsReadAsFourPixelInsetsAndMustLeaveSomeScreen) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    eng::SafeInsets insets;
  };
  // Insets stand in the field order of SafeInsets, which is also the order of the option's four
  // numbers. In the last row the two insets of 500 make 1000, more than either side of a 540x960
  // screen.
  const Case cases[] = {
      {{"--headless", "--safe-area", "48,0,34,0"}, true, {48, 0, 34, 0}},
      {{"--headless", "--screen", "2340x1080", "--safe-area", "0,44.5,21,44.5"}, true, {0, 44.5f, 21, 44.5f}},
      {{"--headless"}, true, {0, 0, 0, 0}},
      {{"--headless", "--safe-area", "48,0,34"}, false, {}},
      {{"--headless", "--safe-area", "48,0,34,0,1"}, false, {}},
      {{"--headless", "--safe-area", "-1,0,0,0"}, false, {}},
      {{"--headless", "--safe-area", "a,b,c,d"}, false, {}},
      {{"--headless", "--safe-area"}, false, {}},
      {{"--headless", "--screen", "540x960", "--safe-area", "500,0,500,0"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string error;
    const auto o = parse(c.args, error);
    EXPECT_EQ(o.has_value(), c.ok) << error;
    // A refused row has no options to read, so it is done once the message is checked.
    if (!c.ok) {
      EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
      continue;
    }
    EXPECT_FLOAT_EQ(o->safeArea.top, c.insets.top);
    EXPECT_FLOAT_EQ(o->safeArea.right, c.insets.right);
    EXPECT_FLOAT_EQ(o->safeArea.bottom, c.insets.bottom);
    EXPECT_FLOAT_EQ(o->safeArea.left, c.insets.left);
  }
}
