// The program refuses a bad level before anything runs or is written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"
#include "tests/scenario/program_fixture.h"

namespace fs = std::filesystem;

// The program runs as a child process, so the checks rest on its exit code, its captured stderr
// and the files it leaves behind. The level file exists and is well-formed JSON; only the type of
// one field is wrong, which ties the refusal to the content and not to the path.
TEST(ScenarioCli, ABadLevelExitsWithTwoNamingFilePieceAndFieldAndWritesNothing) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("cli");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the program opens it. The piece given here lands after one the helper puts first, hence
  // pieces[1] in the message.
  std::ofstream(dir / "bad.json") << testgame::level(R"({"kind": "Inc", "width": "wide"})");
  const fs::path data = dir / "data";
  EXPECT_EQ(program::run({"--headless", "--seconds", "1", "--levels", (dir / "bad.json").string(), "--data-dir",
                          data.string(), "--report", (dir / "report.json").string()},
                         dir / "stderr.txt"),
            2);
  const std::string err = program::readText(dir / "stderr.txt");
  EXPECT_NE(err.find("bad.json: pieces[1] (Inc): field 'width': wants a number"), std::string::npos) << err;
  // The test only names this folder and never creates it, so finding it would mean the program had
  // begun to set up its data.
  EXPECT_FALSE(fs::exists(data));
  EXPECT_FALSE(fs::exists(dir / "report.json"));
  fs::remove_all(dir);
}

// With GL on, the report says what the last frame drawn cost; without, it has no "render".
TEST(ScenarioCli, ScreenshotRunReportsTheLastFrameDrawn) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("cli");
  for (const bool shot : {true, false}) {
    SCOPED_TRACE(shot ? "with a screenshot" : "without");
    // Each pass has its own report name, so the plain pass cannot read the report left by the
    // screenshot pass.
    const fs::path report = dir / (shot ? "shot.json" : "plain.json");
    std::vector<std::string> args = {"--headless", "--seconds", "1", "--screen", "90x160", "--data-dir",
                                     (dir / "data").string(), "--levels", std::string(TRESSES_SOURCE_DIR) + "/levels",
                                     "--report", report.string()};
    if (shot) args.insert(args.end(), {"--screenshot", (dir / "shot.png").string()});
    const int code = program::run(args, dir / "stderr.txt");
    // Exit 1 is excused only when a screenshot was asked for; in the plain pass it fails the
    // assertion below.
    if (shot && code == 1) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_EQ(code, 0);
    const nlohmann::json r = nlohmann::json::parse(std::ifstream(report));
    if (!shot) {
      EXPECT_FALSE(r.contains("render"));
      continue;
    }
    // This must stop the test on failure: r is const, and operator[] on a const json needs the key
    // to exist.
    ASSERT_TRUE(r.contains("render")) << r.dump();
    EXPECT_GT(r["render"]["drawCalls"].get<int>(), 0);
    // Items must average more than one triangle: 10 items with 10 triangles would fail.
    EXPECT_GT(r["render"]["triangles"].get<int>(), r["render"]["items"].get<int>());
    EXPECT_GT(r["render"]["items"].get<int>(), 0);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
  }
  fs::remove_all(dir);
}

TEST(ScenarioCli, AudioOutRecordsTheRunAndAnUnwritablePathStopsItBeforeItStarts) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("cli");
  std::ofstream(dir / "level.json") << testgame::level();
  // Both runs share every argument but the sound path, so the change from exit 0 to exit 2 comes
  // from that path alone.
  const auto record = [&](const fs::path& wav) {
    return program::run({"--headless", "--seconds", "2", "--levels", (dir / "level.json").string(), "--data-dir",
                         (dir / "data").string(), "--report", (dir / "report.json").string(), "--audio-out",
                         wav.string()},
                        dir / "stderr.txt");
  };
  EXPECT_EQ(record(dir / "mix.wav"), 0);
  // A 44 byte WAV header plus 2 s of 44100 samples at 2 bytes each makes 176444 bytes.
  EXPECT_EQ(fs::file_size(dir / "mix.wav"), 44u + 2u * 2u * 44100u) << "two seconds, mono, 16 bits";

  // A report left from the first run would make the last check fail even if the second run wrote
  // none.
  fs::remove(dir / "report.json");
  // The folder "no" is never created, so the file cannot be opened.
  EXPECT_EQ(record(dir / "no" / "mix.wav"), 2);
  const std::string err = program::readText(dir / "stderr.txt");
  EXPECT_NE(err.find("cannot write the sound to"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "report.json"));
  fs::remove_all(dir);
}

// Files a hostile or careless hand could give the program: each gets a clear
// message and exit 2, never an abort or a crash.
TEST(ScenarioCli, HostileLevelFilesAndScriptsExitWithTwoAndAShortMessage) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("cli-hostile");
  struct Case {
    const char* name;
    std::string level;   // written as the level file
    std::string script;  // written as the input script
    std::string expected;
  };
  // The brackets balance, so depth is the only fault in these 200000 characters.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {"1e400", testgame::level(R"({"kind": "Inc", "width": 1e400})"), "", "pieces[1] (Inc): field 'width': number beyond"},
      {"1e400 name", R"({"name": 1e400, "pieces": []})", "", "field 'name': number beyond"},
      {"deep", testgame::level(R"({"kind": "Plus", "radius": )" + deep + "}"), "", "field 'radius': nested deeper than 64"},
      {"nul key", testgame::level(R"({"kind": "Inc", "a\u0000b": 1})"), "", "field 'a\\x00b': unknown for Inc"},
      {"script byte", testgame::level(), "0 key \xff down\n", "input script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening truncates, so both files hold only the current case.
    std::ofstream(dir / "level.json") << c.level;
    std::ofstream(dir / "script.txt") << c.script;
    EXPECT_EQ(program::run({"--headless", "--seconds", "1", "--levels", (dir / "level.json").string(), "--input",
                            (dir / "script.txt").string(), "--data-dir", (dir / "data").string()},
                           dir / "stderr.txt"),
              2);
    const std::string err = program::readText(dir / "stderr.txt");
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    // Echoing the deeply nested value back would far exceed this bound.
    EXPECT_LT(err.size(), 2000u);
    EXPECT_EQ(err.find('\xff'), std::string::npos) << "bad bytes are shown escaped";
  }
  fs::remove_all(dir);
}

TEST(ScenarioCli, ASettingsKeyThatIsNotUtf8IsKeptAsideAndTheReportIsValid) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const fs::path dir = testgame::freshDir("cli-settings");
  fs::create_directories(dir / "data");
  // The byte 0xff never occurs in UTF-8. The coins line is good by itself, yet the report must
  // show 0 and not 7: one bad key sets the whole file aside.
  std::ofstream(dir / "data" / "settings.txt") << "\xff=1\ncoins=7\n";
  // Both starts share the data folder, so the second one runs on whatever the first left there.
  for (int start = 0; start < 2; ++start) {  // the next start is as good
    SCOPED_TRACE(start);
    EXPECT_EQ(program::run({"--headless", "--seconds", "0.2", "--data-dir", (dir / "data").string(), "--report",
                            (dir / "report.json").string()},
                           dir / "stderr.txt"),
              0);
    const auto report = program::readJson(dir / "report.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["coins"], 0) << "starts from defaults";
  }
  // Checked after both starts, so the second must not have replaced the kept copy either.
  EXPECT_EQ(program::readText(dir / "data" / "settings.txt.corrupt"), "\xff=1\ncoins=7\n");
  fs::remove_all(dir);
}
