// The program built with the address and undefined-behaviour sanitizers,
// played with random input: taps, drags, keys and presses of every button,
// the settings popup opened and closed around Retry and Next, the frame time
// changed on the way, on the shipped levels and generated ones, and level
// folders saved under a --watch run. Every run must end by itself, with
// exit code 0 and not one sanitizer report. A failing run names its seed;
// its script and stderr are kept in the run's folder. For a longer soak:
// TRESSES_SOAK_RUNS=300 TRESSES_SOAK_FIRST_SEED=1000 test_soak
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = TRESSES_SOAK_PROGRAM;
const fs::path kLevels = fs::path(TRESSES_SOURCE_DIR) / "levels";
constexpr int kScreenW = 540;
constexpr int kScreenH = 960;

std::string readText(const fs::path& file) {
  std::stringstream s;
  s << std::ifstream(file, std::ios::binary).rdbuf();
  return s.str();
}

// The buttons and toggles of the HUD, the end screens, the settings popup
// and the advert; a press of one that is not up is ignored with a line.
const char* const kButtons[] = {"Settings",      "CloseSettings", "Retry",         "Next",
                                "Main",          "RVButton",      "AdClose",       "SoundToggle",
                                "HapticToggle",  "RivalsToggle",  "ColourSymbolsToggle"};
const char* const kKeys[] = {"A", "D", "G", "H", "U", "X", "Z", "P", "SPACE"};

// A random input script of about `seconds` of frame time.
std::string randomScript(std::mt19937& random, double seconds) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto pick = [&](int n) { return static_cast<int>(unit(random) * n) % n; };
  auto x = [&] { return pick(kScreenW); };
  auto y = [&] { return pick(kScreenH); };
  std::ostringstream s;
  s << "0.05 tap " << kScreenW / 2 << ' ' << kScreenH / 2 << "\n";
  if (unit(random) < 0.5) s << "0.1 key P down\n0.15 key P up\n";  // the autopilot reaches the end screens
  for (double t = 0.2; t < seconds; t += 0.02 + unit(random) * 0.8) {
    const double roll = unit(random);
    if (roll < 0.25) {
      s << t << " touch " << x() << ' ' << y() << "\n";
      for (int i = 0, n = 1 + pick(6); i < n; ++i) s << t + 0.03 * (i + 1) << " move " << x() << ' ' << y() << "\n";
      s << t + 0.25 << (unit(random) < 0.9 ? " release\n" : " cancel\n");
    } else if (roll < 0.35) {
      s << t << " tap " << x() << ' ' << y() << "\n";
    } else if (roll < 0.65) {
      s << t << " press " << kButtons[pick(std::size(kButtons))] << "\n";
    } else if (roll < 0.8) {
      // Retry or Next while the popup pauses the game, the popup closed a
      // frame later or not at all.
      s << t << " press Settings\n" << t << " press " << (unit(random) < 0.5 ? "Retry" : "Next") << "\n";
      if (unit(random) < 0.7) s << t + 0.02 << " press CloseSettings\n";
    } else if (roll < 0.92) {
      const char* key = kKeys[pick(std::size(kKeys))];
      s << t << " key " << key << " down\n" << t + 0.01 + unit(random) * 0.3 << " key " << key << " up\n";
    } else {
      const double dt = unit(random) < 0.1 ? 0.2 + unit(random) * 0.3 : 0.004 + unit(random) * 0.05;
      s << t << " dt " << dt << "\n";
    }
  }
  return s.str();
}

struct GameRun {
  std::string name;
  fs::path dir;
  std::vector<std::string> args;
  pid_t pid = -1;
  int status = 0;
};

void start(GameRun& run) {
  std::vector<std::string> argv = {kProgram.string()};
  argv.insert(argv.end(), run.args.begin(), run.args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0");
  env.emplace_back("UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1");
  std::vector<char*> rawEnv;
  for (std::string& e : env) rawEnv.push_back(e.data());
  rawEnv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, (run.dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (posix_spawn(&run.pid, raw[0], &files, nullptr, raw.data(), rawEnv.data()) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&files);
}

// What is wrong with a finished run, or "" when nothing is.
std::string faultOf(const GameRun& run) {
  const std::string err = readText(run.dir / "stderr.txt");
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"}) {
    if (const auto at = err.find(report); at != std::string::npos) {
      return run.name + ": " + report + " report (in " + run.dir.string() + "/stderr.txt):\n" + err.substr(at, 3000);
    }
  }
  if (!WIFEXITED(run.status)) return run.name + ": killed by signal " + std::to_string(WTERMSIG(run.status));
  if (WEXITSTATUS(run.status) != 0) {
    return run.name + ": exit code " + std::to_string(WEXITSTATUS(run.status)) + "\n" + err.substr(0, 2000);
  }
  if (!fs::exists(run.dir / "report.json")) return run.name + ": no report";
  return "";
}

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("tresses-soak-" + std::to_string(::getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  return dir;
}

// A run of `runSeconds` on saved level `level`, random input.
GameRun scriptedRun(unsigned seed, int level, int runSeconds = 20) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> seconds(6.0, 20.0);
  GameRun run;
  run.name = "seed " + std::to_string(seed) + " (level " + std::to_string(level) + ")";
  run.dir = freshDir("seed-" + std::to_string(seed));
  std::ofstream(run.dir / "data" / "settings.txt") << "level=" << level << "\n";
  std::ofstream(run.dir / "input.txt") << randomScript(random, seconds(random));
  run.args = {"--headless", "--seconds", std::to_string(runSeconds), "--screen", std::to_string(kScreenW) + "x" + std::to_string(kScreenH),
              "--seed", std::to_string(seed), "--data-dir", (run.dir / "data").string(),
              "--input", (run.dir / "input.txt").string(), "--report", (run.dir / "report.json").string()};
  if (seed % 3 == 0) run.args.push_back("--race");
  return run;
}

// Plays the runs, at most `parallel` at once; `during` is called once a
// batch has started, before it is waited for.
void play(std::vector<GameRun>& runs, std::size_t parallel, const std::function<void()>& during = {}) {
  for (std::size_t first = 0; first < runs.size(); first += parallel) {
    const std::size_t end = std::min(runs.size(), first + parallel);
    for (std::size_t i = first; i < end; ++i) start(runs[i]);
    if (during) during();
    for (std::size_t i = first; i < end; ++i) {
      if (runs[i].pid > 0) ::waitpid(runs[i].pid, &runs[i].status, 0);
    }
  }
}

unsigned fromEnvironment(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

std::size_t parallelRuns() { return std::max(2u, std::min(4u, std::thread::hardware_concurrency() / 2)); }

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgram)) GTEST_FAIL() << "the sanitized program is not built: " << kProgram;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(fs::temp_directory_path() / ("tresses-soak-" + std::to_string(::getpid())));
  }
};

// Shipped levels (the fourth, eleventh and twelfth among them, whose
// scissors and tower bow come apart on a Retry) and generated ones up to
// the last.
TEST_F(Soak, RandomInputOverShippedAndGeneratedLevels) {
  const int levels[] = {1, 4, 5, 11, 12, 14, 15, 16, 40, 1000000};
  std::vector<GameRun> runs;
  const unsigned first = fromEnvironment("TRESSES_SOAK_FIRST_SEED", 1);
  const unsigned count = fromEnvironment("TRESSES_SOAK_RUNS", 24);
  for (unsigned seed = first; seed < first + count; ++seed) {
    runs.push_back(scriptedRun(seed, levels[seed % std::size(levels)]));
  }
  play(runs, parallelRuns());
  for (const GameRun& r : runs) {
    const std::string fault = faultOf(r);
    if (!fault.empty()) ADD_FAILURE() << fault << "\nscript: " << (r.dir / "input.txt").string();
  }
}

// A designer's session: --watch on a copy of the levels, saves of good and
// broken files while random input (popup, Retry, Next) goes on.
TEST_F(Soak, LevelSavesUnderWatchWithRandomInput) {
  const fs::path shipped[] = {kLevels / "05_snip_snip.json", kLevels / "11_sharp_corners.json",
                              kLevels / "12_quick_change.json", kLevels / "04_mind_the_holes.json"};
  std::vector<GameRun> runs;
  for (unsigned seed = 101; seed <= 104; ++seed) {
    GameRun run = scriptedRun(seed, 1, /*runSeconds=*/4);  // real seconds under --watch
    fs::create_directories(run.dir / "levels");
    fs::copy_file(shipped[seed % 4], run.dir / "levels" / "level.json");
    run.args.insert(run.args.end(), {"--watch", "--levels", (run.dir / "levels").string()});
    runs.push_back(std::move(run));
  }
  play(runs, runs.size(), [&runs, &shipped] {
    // Saves to every run's folder: another level, a broken file, another.
    std::mt19937 random(7);
    for (int save = 0; save < 6; ++save) {
      std::this_thread::sleep_for(std::chrono::milliseconds(350 + random() % 300));
      for (std::size_t i = 0; i < runs.size(); ++i) {
        const fs::path file = runs[i].dir / "levels" / "level.json";
        if (save % 3 == 1) {
          std::ofstream(file) << "{\"pieces\": [ broken";
        } else {
          fs::copy_file(shipped[(i + save) % 4], file, fs::copy_options::overwrite_existing);
        }
      }
    }
  });
  for (const GameRun& r : runs) {
    const std::string fault = faultOf(r);
    if (!fault.empty()) ADD_FAILURE() << fault << "\nscript: " << (r.dir / "input.txt").string();
  }
}

}  // namespace
