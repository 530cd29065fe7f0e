// The program refuses a bad level before anything runs or is written.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/game_fixture.h"

namespace fs = std::filesystem;

TEST(ScenarioCli, ABadLevelExitsWithTwoNamingFilePieceAndFieldAndWritesNothing) {
  const fs::path program = fs::path(TRESSES_BINARY_DIR) / "app" / "tresses";
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("cli");
  std::ofstream(dir / "bad.json") << testgame::level(R"({"kind": "Inc", "width": "wide"})");
  const fs::path data = dir / "data";
  const std::string command = program.string() + " --headless --seconds 1 --levels " + (dir / "bad.json").string() +
                              " --data-dir " + data.string() + " --report " + (dir / "report.json").string() +
                              " 2> " + (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::stringstream err;
  err << std::ifstream(dir / "stderr.txt").rdbuf();
  EXPECT_NE(err.str().find("bad.json: pieces[1] (Inc): field 'width': wants a number"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(data));
  EXPECT_FALSE(fs::exists(dir / "report.json"));
  fs::remove_all(dir);
}
