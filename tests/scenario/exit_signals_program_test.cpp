// SIGTERM at the awkward moments of a run: before it has started, and a
// second one while the report is still on its way out.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include "tests/game/game_fixture.h"
#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Whether `pid` sleeps in a write into a full pipe.
bool blockedWritingAPipe(pid_t pid) {
  return program::readText("/proc/" + std::to_string(pid) + "/wchan").find("pipe") != std::string::npos;
}

struct SignalledRun {
  fs::path dir = testgame::freshDir("signals");
  SignalledRun() { std::ofstream(dir / "level.json") << testgame::level(); }
  ~SignalledRun() { fs::remove_all(dir); }
  std::vector<std::string> args(const std::string& report) const {
    return {"--headless", "--seconds", "100000", "--levels", (dir / "level.json").string(), "--data-dir",
            (dir / "data").string(), "--report", report};
  }
};

}  // namespace

// The input script comes through a FIFO, so the test knows the program has
// started and is reading it, before the game is even built.
TEST(ExitSignalsProgram, ASigtermBeforeTheRunStartsEndsItSavedAndReported) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  SignalledRun run;
  const fs::path script = run.dir / "script.fifo";
  ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
  std::vector<std::string> args = run.args((run.dir / "report.json").string());
  args.insert(args.end(), {"--input", script.string()});
  const pid_t pid = program::start({.args = args, .err = run.dir / "stderr.txt"});
  ASSERT_GT(pid, 0);
  int fd = -1;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       fd < 0 && std::chrono::steady_clock::now() < until;) {
    fd = ::open(script.c_str(), O_WRONLY | O_NONBLOCK);  // ENXIO until the program opens it
    if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(fd, 0) << "the program never opened its script";
  ::kill(pid, SIGTERM);
  const std::string text = "0.3 tap 540 900\n";
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
  EXPECT_EQ(program::exitCodeWithin(pid, std::chrono::seconds(30)), 128 + SIGTERM) << program::readText(run.dir / "stderr.txt");
  const auto report = program::readJson(run.dir / "report.json");
  ASSERT_TRUE(report.is_object()) << "the report is written";
  EXPECT_EQ(report["frames"], 0);
}

// The pipe is full before the report starts, so the report's first write
// waits for the reader; the second SIGTERM comes while it waits.
TEST(ExitSignalsProgram, ASecondSigtermWhileTheReportIsWrittenLeavesItWhole) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  SignalledRun run;
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
  ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
  std::size_t filled = 0;
  for (const char byte = ' '; ::write(pipeEnds[1], &byte, 1) == 1;) ++filled;
  ASSERT_EQ(errno, EAGAIN);
  ::fcntl(pipeEnds[1], F_SETFL, 0);
  const pid_t pid = program::start({.args = run.args("-"), .err = run.dir / "stderr.txt", .out = pipeEnds[1]});
  ::close(pipeEnds[1]);
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, SIGTERM);
  bool blocked = false;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       !blocked && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    blocked = blockedWritingAPipe(pid);
  }
  ASSERT_TRUE(blocked) << "the report never reached the pipe";
  ::kill(pid, SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string out;
  char chunk[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  EXPECT_EQ(program::exitCodeWithin(pid, std::chrono::seconds(30)), 128 + SIGTERM) << program::readText(run.dir / "stderr.txt");
  ASSERT_GE(out.size(), filled);
  const auto report = nlohmann::json::parse(out.substr(filled), nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(report.is_object()) << "a whole report, not " << out.size() - filled << " bytes of one";
  EXPECT_GT(report["frames"].get<long>(), 0);
}
