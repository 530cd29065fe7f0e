// `tresses --check-levels`: the table, and the exit code with each rule it
// enforces, on folders of small levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// A straight level with its finish line at `finishX`: about 46 s from the
// tap to the win at 190, holding a finger in the middle wins it too.
std::string straightLevel(int finishX) {
  const std::string x = std::to_string(finishX);
  // The ground starts at -4 and is finishX + 40 long, so it runs 36 units past the finish line:
  // for 190 it ends at 226, well beyond the tower at 196.
  return R"({"pieces": [{"kind": "Ground", "position": [-4, 0, 0], "length": )" + std::to_string(finishX + 40) +
         R"(}, {"kind": "FinishStart", "position": [)" + x + R"(, 0, 0]}, {"kind": "FinalPoint", "position": [)" + x +
         R"(, 0, 0]}, {"kind": "FinishTower", "position": [)" + std::to_string(finishX + 6) + ", 0, 0]}]}";
}

}  // namespace

TEST(CheckLevelsCli, PrintsARowPerLevelAndExitsByTheRules) {
  // The test runs the built executable as a separate process, so without it there is nothing to
  // check.
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    int exitCode;
    // Both texts are searched for as part of the output, so other rows and wording may change
    // freely.
    std::string inOut;  // expected on stdout
    std::string inErr;  // expected on stderr
  };
  const std::string good = straightLevel(190);
  // Exit code 1 means a level was played and broke a rule, 2 that a file could not be read as a
  // level. The fourth-level case repeats the very level that passes alone in the first row, so its
  // place in the folder is what fails it. In the losing level the ground ends at 16, where the
  // deadly piece stands, far short of the finish at 190.
  const Case cases[] = {
      {"a level of 46 s passes", {{"a.json", good}}, 0, "a.json                       win", ""},
      {"a short level fails", {{"a.json", good}, {"b.json", straightLevel(40)}}, 1, "b.json                       win",
       "b.json: the win takes "},
      {"holding still wins the fourth level",
       {{"1.json", good}, {"2.json", good}, {"3.json", good}, {"4.json", good}}, 1, "4.json",
       "4.json: level 4 is won by holding a finger in the middle"},
      {"the autopilot loses it", {{"a.json", R"({"pieces": [{"kind": "Ground", "position": [-4, 0, 0], "length": 20},
           {"kind": "Die", "position": [16, -4, 0]},
           {"kind": "FinishStart", "position": [190, 0, 0]}, {"kind": "FinalPoint", "position": [190, 0, 0]},
           {"kind": "FinishTower", "position": [196, 0, 0]}]})"}},
       1, "a.json                       lose", "a.json: the autopilot does not win it (lose, status \"die\")"},
      {"a bad file is named and nothing is played",
       {{"a.json", good}, {"b.json", R"({"pieces": [{"kind": "Inc", "width": "wide"}]})"}}, 2, "",
       "b.json: pieces[0] (Inc): field 'width': wants a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The process id and the row's index, from the pointer difference, give each case a folder of
    // its own.
    const fs::path dir =
        fs::temp_directory_path() / ("tresses-check-levels-" + std::to_string(::getpid()) + "-" + std::to_string(&c - cases));
    // Clears what an interrupted run with the same process id may have left, so that no stray
    // level joins this case.
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // Each temporary stream closes at the end of its statement, so the levels are fully written
    // before the program starts.
    for (const auto& [name, text] : c.files) std::ofstream(dir / "levels" / name) << text;
    // The error file is passed before the output file. Both sit beside the levels folder, not in
    // it, which keeps them out of the folder being checked.
    EXPECT_EQ(program::run({"--check-levels", (dir / "levels").string()}, dir / "err.txt", dir / "out.txt"),
              c.exitCode);
    const std::string out = program::readText(dir / "out.txt");
    const std::string err = program::readText(dir / "err.txt");
    EXPECT_NE(out.find(c.inOut), std::string::npos) << out;
    EXPECT_NE(err.find(c.inErr), std::string::npos) << err;
    if (c.exitCode == 2) {
      EXPECT_EQ(out, "") << "nothing is played";
    }
    fs::remove_all(dir);
  }
}
