// The files a run writes: a place they cannot go is refused before the run,
// a write that fails says why and spoils no other output, and a generated
// level replaces the old file whole or not at all.
#include "tests/game/game_fixture.h"
#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Outputs {
  fs::path dir = testgame::freshDir("outputs");
  Outputs() { std::ofstream(dir / "level.json") << testgame::level(); }
  ~Outputs() { fs::remove_all(dir); }
  // A headless run of `seconds` with a tap to start, plus `extra`.
  std::vector<std::string> args(const char* seconds, std::vector<std::string> extra) const {
    std::ofstream(dir / "tap.txt") << "0.3 tap 540 900\n";
    std::vector<std::string> a = {"--levels", (dir / "level.json").string(), "--data-dir", (dir / "data").string(),
                                  "--input", (dir / "tap.txt").string(), "--headless", "--seconds", seconds};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  std::string err() const { return program::readText(dir / "stderr.txt"); }
  int run(const std::vector<std::string>& args, std::chrono::seconds limit = std::chrono::seconds(60)) const {
    // No display: a window that got as far as opening fails on its own.
    const pid_t pid = program::start({.args = args, .err = dir / "stderr.txt", .unset = {"DISPLAY", "WAYLAND_DISPLAY"}});
    return program::exitCodeWithin(pid, limit);
  }
};

}  // namespace

// A run 100000 s long would not end within the limit: refused, nothing ran.
TEST(RunOutputsProgram, AnUnwritablePlaceIsRefusedBeforeTheRunStarts) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  Outputs f;
  const std::string nowhere = (f.dir / "no" / "file").string();
  const std::string report = (f.dir / "report.json").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {"report", f.args("100000", {"--report", nowhere}), "cannot write the report to " + nowhere + ": No such file or directory"},
      {"recording", f.args("100000", {"--record", nowhere, "--report", report}),
       "cannot write the recording to " + nowhere + ": No such file or directory"},
      {"a folder", f.args("100000", {"--report", f.dir.string()}), "cannot write the report to " + f.dir.string() + ": Is a directory"},
      {"window's recording", {"--levels", (f.dir / "level.json").string(), "--record", nowhere},
       "cannot write the recording to " + nowhere + ": No such file or directory"},
      {"window's report", {"--levels", (f.dir / "level.json").string(), "--report", nowhere},
       "cannot write the report to " + nowhere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.run(c.args, std::chrono::seconds(20)), 2);
    EXPECT_NE(f.err().find(c.error), std::string::npos) << f.err();
    EXPECT_FALSE(fs::exists(report)) << "nothing ran";
  }
}

// /dev/full takes the opening and refuses every byte.
TEST(RunOutputsProgram, AFailedWriteSaysWhyAndTheOtherOutputsAreStillWritten) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Outputs f;
  const std::string report = (f.dir / "report.json").string();
  const std::string recording = (f.dir / "recording.txt").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* error;
    std::string written;  // the output that must be there all the same
  } cases[] = {
      {"report", f.args("1", {"--report", "/dev/full", "--record", recording}),
       "cannot write the report to /dev/full: No space left on device", recording},
      {"recording", f.args("1", {"--record", "/dev/full", "--report", report}),
       "cannot write the recording to /dev/full: No space left on device", report},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.run(c.args), 1);
    EXPECT_NE(f.err().find(c.error), std::string::npos) << f.err();
    EXPECT_GT(fs::exists(c.written) ? fs::file_size(c.written) : 0, 100u) << c.written;
    fs::remove(c.written);
  }
}

// The disk is made full by a file size limit of 1 KB for the program (a
// level is about 9 KB); SIGXFSZ is ignored, so the write fails instead.
TEST(RunOutputsProgram, AGeneratedLevelReplacesTheOldFileWholeOrNotAtAll) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  Outputs f;
  const fs::path level = f.dir / "generated.json";
  const std::string old = "{\"pieces\": []}\n";
  std::ofstream(level) << old;
  const std::string generate = program::path().string() + " --generate 16 " + level.string() + " 2> " + (f.dir / "stderr.txt").string();
  int status = std::system(("ulimit -f 1; trap '' XFSZ; exec " + generate).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(f.err().find("cannot write " + level.string() + ": File too large"), std::string::npos) << f.err();
  EXPECT_EQ(program::readText(level), old);
  for (const auto& entry : fs::directory_iterator(f.dir)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file left behind";
  }

  status = std::system(generate.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << f.err();
  const auto written = program::readJson(level);
  ASSERT_TRUE(written.is_object());
  EXPECT_EQ(written["name"], "Level 16");
}
