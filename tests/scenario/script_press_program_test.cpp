// A script's presses by name reach the game as a touch on the button would,
// in the real program: the settings popup opens and closes.
#include "tests/game/game_fixture.h"
#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

TEST(ScriptPressProgram, PressesOpenAndCloseTheSettings) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("press");
  std::ofstream(dir / "level.json") << testgame::level();
  struct Case {
    const char* script;
    bool open;
  } cases[] = {{"0.3 tap 540 900\n1 press Settings\n", true}, {"0.3 tap 540 900\n1 press Settings\n1.5 press CloseSettings\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::ofstream(dir / "script.txt") << c.script;
    ASSERT_EQ(program::run({"--headless", "--seconds", "2", "--levels", (dir / "level.json").string(), "--data-dir",
                            (dir / "data").string(), "--input", (dir / "script.txt").string(), "--report",
                            (dir / "report.json").string()},
                           dir / "stderr.txt"),
              0)
        << program::readText(dir / "stderr.txt");
    const auto report = program::readJson(dir / "report.json");
    EXPECT_EQ(report["settingsVisible"], c.open);
    EXPECT_EQ(report["paused"], c.open);
  }
  fs::remove_all(dir);
}
