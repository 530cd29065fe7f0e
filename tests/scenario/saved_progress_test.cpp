// Saved progress as a player lives it: coins are on disk when the program
// ends however it ends, and a run writes them at a few moments, not per coin.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <random>

#include "tests/scenario/program_fixture.h"
#include "tests/scenario/scenario_fixture.h"

namespace fs = std::filesystem;

namespace {

// Eight coins down the middle; the finish line at 18 and the tower at 24.
std::string coinLevel() {
  std::string pieces;
  for (int i = 0; i < 8; ++i) pieces += R"({"kind": "Coin", "position": [)" + std::to_string(1.5 + 0.8 * i) + ", 0, 0]}, ";
  pieces += R"({"kind": "FinishSector", "position": [7, 8.8, 5], "Multiplicator": 2})";
  return testgame::level(pieces, 18.0f);
}

// Start, hold at the tower until the win (about 9.2 s); the win panel stays up.
const char* kWin = "0.3 tap 540 900\n6 touch 540 900\n10 release\n";
// Start and never touch again: coins are picked up, the level is never won.
const char* kRun = "0.3 tap 540 900\n";

struct Files {
  fs::path dir = testgame::freshDir("progress");
  Files() {
    std::ofstream(dir / "level.json") << coinLevel();
    std::ofstream(dir / "win.txt") << kWin;
    std::ofstream(dir / "run.txt") << kRun;
  }
  ~Files() { fs::remove_all(dir); }
  std::vector<std::string> args(const char* script, const char* seconds, const char* report) const {
    std::vector<std::string> a = {"--headless", "--levels", (dir / "level.json").string(), "--data-dir",
                                  (dir / "data").string(), "--ads", "never", "--seconds", seconds,
                                  "--report", (dir / report).string()};
    if (*script) {
      a.push_back("--input");
      a.push_back((dir / script).string());
    }
    return a;
  }
  int storedCoins() const {
    return eng::FileStore((dir / "data").string()).get("coins", -1);
  }
};

}  // namespace

TEST(SavedProgress, WinQuitAndStartAgainShowsTheSameCoins) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  Files f;
  ASSERT_EQ(program::run(f.args("win.txt", "12", "won.json")), 0);
  const auto won = program::readJson(f.dir / "won.json");
  ASSERT_EQ(won["gameStatus"], "win");
  ASSERT_GT(won["coins"].get<int>(), 0);
  ASSERT_EQ(program::run(f.args("", "0.5", "again.json")), 0);
  const auto again = program::readJson(f.dir / "again.json");
  EXPECT_EQ(again["coins"], won["coins"]);
  EXPECT_EQ(again["loopLevel"], 2);
}

TEST(SavedProgress, ARunThatEndsOrIsStoppedSavesItsCoins) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  struct Case {
    const char* name;
    int signal;  // 0: the run simply ends
  };
  for (const Case c : {Case{"end of the run", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.name);
    Files f;
    program::Process p(f.args("run.txt", c.signal ? "1000000" : "8", "report.json"));
    if (c.signal) {
      // Let the game run past its coins (8 s of game time take well under a second).
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      ::kill(p.pid, c.signal);
    }
    EXPECT_EQ(p.exitCode(), c.signal ? 128 + c.signal : 0);
    const auto report = program::readJson(f.dir / "report.json");
    ASSERT_TRUE(report.is_object()) << "the report is written on the way out";
    EXPECT_NE(report["gameStatus"], "win");
    EXPECT_GT(report["coins"].get<int>(), 0);
    EXPECT_EQ(f.storedCoins(), report["coins"].get<int>());
  }
}

TEST(SavedProgress, CoinsAreWrittenAtTheWinAndTheRestartNotPerCoin) {
  scenario::Session run({coinLevel()}, kWin);
  int writes = 0;
  run.store->setFlushProbe([&](std::string_view) { ++writes; });
  auto r = run.until(8.0);
  EXPECT_GT(r["coins"].get<int>(), 0);
  EXPECT_EQ(writes, 0) << "coins picked up are not written one by one";
  r = run.until(12.0);
  ASSERT_EQ(r["gameStatus"], "win");
  EXPECT_EQ(writes, 1) << "the win writes the next level and the wallet together";
  EXPECT_EQ(r["stored"]["coins"], r["coins"]);
  run.engine->persist();
  EXPECT_EQ(writes, 1) << "nothing changed since: leaving writes nothing";
}

// SIGKILL at random moments of 200 runs that win (about 12 s): the settings
// file is always the old version or the new one, whole.
TEST(SavedProgress, KilledAtAnyMomentTheFileIsOldOrNewAndWhole) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  Files f;
  const fs::path settings = f.dir / "data" / "settings.txt";
  // Kill moments spread over one whole run, timed here: a fixed window
  // would miss the writes on a faster or slower machine.
  const auto begun = std::chrono::steady_clock::now();
  program::Process timed(f.args("win.txt", "12", "report.json"));
  ASSERT_EQ(timed.exitCode(), 0);
  const auto runMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
  fs::remove(settings);
  std::mt19937 random(13);
  std::uniform_int_distribution<int> delayMs(0, std::max(1, static_cast<int>(runMs.count())));
  int killed = 0;
  for (int run = 0; run < 200; ++run) {
    const std::string before = fs::exists(settings) ? program::readText(settings) : "";
    std::map<std::string, int, std::less<>> old;
    ASSERT_TRUE(eng::FileStore::parse(before, old));
    program::Process p(f.args("win.txt", "12", "report.json"));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(p.pid, SIGKILL);
    killed += WIFSIGNALED(p.wait());
    const std::string after = program::readText(settings);
    SCOPED_TRACE("run " + std::to_string(run) + ": " + after);
    if (after == before) continue;
    std::map<std::string, int, std::less<>> now;
    ASSERT_TRUE(eng::FileStore::parse(after, now)) << "a torn file";
    EXPECT_EQ(after, eng::FileStore::format(now)) << "not a whole file as the game writes it";
    const int loop = old.count("loopLevel") ? old.at("loopLevel") : 1;
    EXPECT_TRUE(now["loopLevel"] == loop || now["loopLevel"] == loop + 1);
  }
  EXPECT_GT(killed, 60) << "most runs die before their end";
}
