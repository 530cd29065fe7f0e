// --audio-out records the run as long as its frames made it, whatever their
// times: a script's `dt` lines and a replayed recording's included.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/game_fixture.h"
#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Seconds of sound in a mono 16-bit WAV file of 44.1 kHz.
double wavSeconds(const fs::path& file) { return static_cast<double>(fs::file_size(file) - 44) / (2.0 * 44100.0); }

}  // namespace

TEST(ScenarioSoundCli, TheRecordingLastsAsLongAsTheRunWhateverItsFrameTimes) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("sound-cli");
  std::ofstream(dir / "level.json") << testgame::level();
  std::ofstream(dir / "thirty.txt") << "0 dt 0.0333333333\n0.3 tap 540 900\n";
  const auto common = [&](const std::string& data) {
    return std::vector<std::string>{"--headless", "--levels", (dir / "level.json").string(), "--data-dir",
                                    (dir / data).string()};
  };
  // A run at 50 frames a second, recorded, to be replayed at the default 60.
  auto recordRun = common("a");
  recordRun.insert(recordRun.end(), {"--seconds", "5", "--dt", "0.02", "--autopilot", "--record",
                                     (dir / "run.txt").string()});
  ASSERT_EQ(program::run(recordRun), 0);
  const struct {
    const char* name;
    std::string script;
    double seconds;
  } cases[] = {{"a dt script, 30 frames a second", (dir / "thirty.txt").string(), 10.0},
               {"a replay of a recording at 50", (dir / "run.txt").string(), 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto args = common("b");
    args.insert(args.end(), {"--input", c.script, "--seconds", std::to_string(c.seconds), "--audio-out",
                             (dir / "mix.wav").string()});
    ASSERT_EQ(program::run(args), 0);
    EXPECT_NEAR(wavSeconds(dir / "mix.wav"), c.seconds, 1.0 / 30.0);
  }
  fs::remove_all(dir);
}
