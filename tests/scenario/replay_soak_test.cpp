// Random runs recorded and replayed with the command the recording's first
// line gives: the two reports are the same, to the last byte. Each run has
// random frame times (and dt lines), rivals or none, a shipped level, an ads
// mode, a screen size (and resizes), and random taps, drags, presses and keys.
// Every eighth run the autopilot plays too, longer, to reach the tower, the
// win and the next level: its touches are recorded, so only the report's
// `autopilot` field may differ. Runs go six at a time.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <sstream>

#include "tests/game/game_fixture.h"
#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 300;
constexpr int kAtOnce = 6;

std::string fixed(double value, int decimals) {
  std::ostringstream s;
  s.precision(decimals);
  s << std::fixed << value;
  return s.str();
}

struct Soak {
  std::mt19937 random;
  explicit Soak(int run) : random(static_cast<unsigned>(run) * 7919u + 1u) {}

  double uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[pick(static_cast<int>(N))];
  }

  // A player's random input for `seconds` on a screen of `w` x `h`.
  std::string script(double seconds, int w, int h) {
    static const char* const presses[] = {"Settings", "CloseSettings", "Retry",     "Next",   "RVButton",
                                          "AdClose",  "SoundToggle",   "HapticToggle", "Nothing there"};
    // P switches the autopilot: not a player's key here (its touches are
    // played back, but not its report's `autopilot` field).
    static const char* const keys[] = {"A", "D", "G", "H", "K", "U", "X", "Z", "SPACE"};
    std::string text;
    auto at = [&](double t) { return fixed(t, 4) + ' '; };
    auto x = [&] { return fixed(uniform(0, w), 1); };
    auto y = [&] { return fixed(uniform(0, h), 1); };
    const int events = 3 + pick(30);
    for (int i = 0; i < events; ++i) {
      double t = uniform(0, seconds);
      switch (pick(8)) {
        case 0:
          text += at(t) + "tap " + x() + ' ' + y() + '\n';
          break;
        case 1: {
          const std::string row = y();
          double column = uniform(0, w);
          text += at(t) + "touch " + fixed(column, 1) + ' ' + row + '\n';
          for (int step = pick(8); step >= 0; --step) {
            t += uniform(0.01, 0.3);
            column += uniform(-300, 300);
            text += at(t) + "move " + fixed(column, 1) + ' ' + row + '\n';
          }
          text += at(t + uniform(0, 0.2)) + (pick(4) == 0 ? "cancel\n" : "release\n");
          break;
        }
        case 2:
          text += at(t) + "press " + pick(presses) + '\n';
          break;
        case 3:
          text += at(t) + "key " + pick(keys) + (pick(2) ? " down\n" : " up\n");
          break;
        case 4:
          text += at(t) + "dt " + fixed(uniform(0.001, 0.5), 4) + '\n';
          break;
        case 5:
          text += at(t) + "touch " + x() + ' ' + y() + '\n';
          break;
        case 6:
          text += at(t) + (pick(2) ? "screen 540 960\n" : "screen 1080 1920\n");
          break;
        default:
          text += at(t) + "release\n";
          break;
      }
    }
    return text;
  }
};

// The words of the replay command in a recording's first line, FILE given.
std::vector<std::string> replayArgs(const std::string& recording, const std::string& file) {
  const std::string header = recording.substr(0, recording.find('\n'));
  const std::string marker = "replay: tresses ";
  const std::size_t at = header.find(marker);
  if (at == std::string::npos) return {};
  std::vector<std::string> words;
  std::istringstream in(header.substr(at + marker.size()));
  for (std::string word; in >> word;) words.push_back(word == "FILE" ? file : word);
  return words;
}

std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream la(a), lb(b);
  std::string x, y;
  for (int line = 1; la || lb; ++line) {
    x.clear();
    y.clear();
    std::getline(la, x);
    std::getline(lb, y);
    if (x != y) return "line " + std::to_string(line) + ": " + x + " | " + y;
  }
  return "";
}

struct SoakRun {
  int index = 0;
  fs::path dir;
  std::vector<std::string> recordArgs;
  pid_t pid = -1;
  bool replaying = false;
  bool pilot = false;  // the autopilot played the recorded run
};

}  // namespace

TEST(ReplaySoak, RandomRunsReplayToTheSameReport) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  std::vector<std::string> levels;
  for (const auto& entry : fs::directory_iterator(fs::path(TRESSES_SOURCE_DIR) / "levels")) {
    if (entry.path().extension() == ".json") levels.push_back(entry.path().string());
  }
  std::sort(levels.begin(), levels.end());
  ASSERT_FALSE(levels.empty());
  const fs::path root = testgame::freshDir("soak");

  std::vector<SoakRun> queue;
  for (int i = 0; i < kRuns; ++i) {
    Soak soak(i);
    static const char* const screens[][2] = {{"1080", "1920"}, {"540", "960"}, {"720", "1280"}};
    static const char* const ads[] = {"after=3", "after=0.5", "always", "never"};
    const auto& screen = soak.pick(screens);
    const bool pilot = i % 8 == 7;
    const double seconds = pilot ? soak.uniform(30.0, 70.0) : soak.uniform(0.5, 20.0);
    SoakRun run;
    run.index = i;
    run.dir = root / std::to_string(i);
    fs::create_directories(run.dir);
    std::ofstream(run.dir / "script.txt") << soak.script(seconds, std::stoi(screen[0]), std::stoi(screen[1]));
    // The autopilot wins at a phone's frame times; at half a second a frame it seldom gets that far.
    const double dt = pilot ? soak.uniform(0.008, 0.05) : soak.uniform(0.001, 0.5);
    run.recordArgs = {"--headless", "--seconds", fixed(seconds, 3), "--dt", fixed(dt, 4),
                      "--seed", std::to_string(i), "--screen", std::string(screen[0]) + 'x' + screen[1],
                      "--levels", levels[static_cast<std::size_t>(soak.pick(static_cast<int>(levels.size())))],
                      "--ads", soak.pick(ads), "--input", (run.dir / "script.txt").string(),
                      "--record", (run.dir / "recording.txt").string(), "--data-dir", (run.dir / "played").string(),
                      "--report", (run.dir / "played.json").string()};
    if (soak.pick(2)) run.recordArgs.push_back("--race");
    if (pilot) run.recordArgs.push_back("--autopilot");
    run.pilot = pilot;
    queue.push_back(std::move(run));
  }

  // Each run is recorded, then replayed; up to kAtOnce processes at a time.
  int mismatches = 0;
  std::vector<SoakRun*> running;
  std::size_t next = 0;
  auto begin = [&](SoakRun& run) {
    std::vector<std::string> args = run.recordArgs;
    if (run.replaying) {
      args = replayArgs(program::readText(run.dir / "recording.txt"), (run.dir / "recording.txt").string());
      // Every other replay runs as long as the recorded run was asked to,
      // not as long as it ran: it must end at the same frame all the same.
      const auto seconds = std::find(args.begin(), args.end(), "--seconds");
      if (run.index % 2 && seconds != args.end() && seconds + 1 != args.end()) seconds[1] = run.recordArgs[2];
      args.insert(args.end(), {"--data-dir", (run.dir / "replayed").string(), "--report",
                               (run.dir / "replayed.json").string()});
    }
    run.pid = program::start({.args = args, .err = run.dir / (run.replaying ? "replayed.err" : "played.err")});
    if (run.pid > 0) {
      running.push_back(&run);
    } else {
      ADD_FAILURE() << "run " << run.index << " did not start";
    }
  };
  while (next < queue.size() || !running.empty()) {
    while (running.size() < kAtOnce && next < queue.size()) begin(queue[next++]);
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0 && errno != EINTR) {
      ADD_FAILURE() << "lost track of " << running.size() << " runs: " << std::strerror(errno);
      break;
    }
    auto it = std::find_if(running.begin(), running.end(), [done](SoakRun* r) { return r->pid == done; });
    if (it == running.end()) continue;
    SoakRun& run = **it;
    running.erase(it);
    const std::string trace = "run " + std::to_string(run.index) + (run.replaying ? " replayed" : " played");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << trace << ": exit " << status << " "
                    << program::readText(run.dir / (run.replaying ? "replayed.err" : "played.err"));
      continue;
    }
    if (!run.replaying) {
      run.replaying = true;
      begin(run);
      continue;
    }
    std::string played = program::readText(run.dir / "played.json");
    std::string replayed = program::readText(run.dir / "replayed.json");
    if (run.pilot) {
      // The replay plays the autopilot's touches without it.
      auto a = nlohmann::json::parse(played, nullptr, false);
      auto b = nlohmann::json::parse(replayed, nullptr, false);
      if (a.is_object() && b.is_object() && a.value("autopilot", false) && !b.value("autopilot", true)) {
        a.erase("autopilot");
        b.erase("autopilot");
        played = a.dump(2);
        replayed = b.dump(2);
      }
    }
    if (played != replayed || played.empty()) {
      ++mismatches;
      ADD_FAILURE() << trace << " to another report, " << firstDifference(played, replayed) << "\nrecorded with:"
                    << [&] {
                         std::string line;
                         for (const std::string& a : run.recordArgs) line += ' ' + a;
                         return line;
                       }();
      continue;
    }
    fs::remove_all(run.dir);
  }
  EXPECT_EQ(mismatches, 0) << "of " << kRuns << " runs";
  if (mismatches == 0) fs::remove_all(root);
}
