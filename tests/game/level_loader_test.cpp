/*
 * Feeds level descriptions to the loader as JSON text and as files on disk, and checks what it
 * accepts, what it refuses and how the refusal is worded. Most texts are built by wrapping the
 * pieces under test with the landmarks a level needs, so that the one deliberate mistake is what
 * the message reports. parseLevel handles a single text and loadLevels a folder of them; both
 * return failure and fill an error string that must name the file and, where there is one, the
 * piece and field. A parsed level is then turned into a prefab and instantiated in a scene to
 * check the objects it builds.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/object.h"
#include "engine/core/printable.h"
#include "engine/physics/collider.h"
#include "game/content/levels/level_loader.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

namespace fs = std::filesystem;

namespace {

const PieceRegistry& registry() { return gamePieceKinds(); }

// The three pieces without which a level is refused. FinalPoint sits at x 50 because its x must be
// greater than 0. There are no enclosing brackets, as the text is spliced into a list.
const char* kLandmarks =
    R"({"kind": "FinishStart", "position": [50, 0, 0]}, {"kind": "FinalPoint", "position": [50, 0, 0]},
       {"kind": "FinishTower", "position": [56, 0, 0]})";

// The given pieces go before the landmarks, so the first one is pieces[0] in messages and in the
// parsed level. An empty string adds no comma, which would make the JSON invalid.
std::string withPieces(const std::string& pieces) {
  return std::string(R"({"name": "t", "pieces": [)") + pieces + (pieces.empty() ? "" : ", ") + kLandmarks + "]}";
}

}  // namespace

TEST(LevelLoader, BadLevelsNameTheFilePieceAndField) {
  struct Case {
    std::string text;
    std::string expected;  // part of the message
  };
  // Misspelt keys such as 'pices' and 'lenght' are deliberate: an unknown field is an error, not
  // something to ignore. The Ground in front of the bad Inc shows that the index counts pieces,
  // giving pieces[1]. The last case adds a FinalPoint to the one among the landmarks, which makes
  // two.
  const Case cases[] = {
      {"{", "t.json: not valid JSON"},
      {"[]", "t.json: wants an object"},
      {R"({"pieces": {}})", "t.json: field 'pieces': wants an array"},
      {R"({"pices": []})", "t.json: field 'pices': unknown"},
      {R"({"name": 3, "pieces": []})", "t.json: field 'name': wants a string"},
      {withPieces(R"({"kind": "Portal"})"), "t.json: pieces[0] (Portal): field 'kind': unknown kind 'Portal'"},
      {withPieces(R"({"position": [0, 0, 0]})"), "t.json: pieces[0]: field 'kind'"},
      {withPieces(R"(7)"), "t.json: pieces[0]: wants an object"},
      {withPieces(R"({"kind": "Ground"}, {"kind": "Inc", "lenght": 3})"),
       "t.json: pieces[1] (Inc): field 'lenght': unknown for Inc"},
      {withPieces(R"({"kind": "Inc", "width": "wide"})"), "t.json: pieces[0] (Inc): field 'width': wants a number, got \"wide\""},
      {withPieces(R"({"kind": "Inc", "width": -1})"), "t.json: pieces[0] (Inc): field 'width': must be within"},
      {withPieces(R"({"kind": "Plus", "position": [1, 2]})"), "t.json: pieces[0] (Plus): field 'position': wants [x, y, z]"},
      {withPieces(R"({"kind": "Plus", "rotation": [0, "a", 0]})"), "t.json: pieces[0] (Plus): field 'rotation'"},
      {R"({"pieces": [{"kind": "FinishStart"}, {"kind": "FinishTower"}]})", "t.json: no piece of kind FinalPoint"},
      {R"({"pieces": [{"kind": "FinalPoint", "position": [5, 0, 0]}, {"kind": "FinishTower"}]})",
       "t.json: no piece of kind FinishStart"},
      {R"({"pieces": [{"kind": "FinalPoint", "position": [5, 0, 0]}, {"kind": "FinishStart"}]})",
       "t.json: no piece of kind FinishTower"},
      {R"({"pieces": [{"kind": "FinalPoint", "position": [0, 0, 0]}, {"kind": "FinishStart"}, {"kind": "FinishTower"}]})",
       "t.json: pieces[0] (FinalPoint): field 'position': x must be greater than 0"},
      {withPieces(R"({"kind": "FinalPoint", "position": [9, 0, 0]})"), "2 pieces of kind FinalPoint"},
  };
  const PieceRegistry r = registry();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseLevel(c.text, "t.json", r, error)) << c.text;
    // A substring match, since some expected texts are only the start or the middle of the
    // message.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
  }
}

TEST(LevelLoader, HostileFilesAreRefusedWithShortMessagesNamingPieceAndField) {
  // The brackets balance, so only the depth is wrong. The parser has to stop at its limit of 64
  // levels rather than recurse through all 100000.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // About a million characters, to show that a message cuts short the value it quotes.
  const std::string longText(1 << 20, 'x');
  struct Case {
    std::string text;
    std::string expected;  // part of the message
  };
  // The numbers fail at different steps: 1e400 is beyond a double, 1e39 fits a double but not a
  // float, and -3e38 fits a float but not the range of 1e9 either way. Where the width comes
  // before the kind, the message can give only the index, pieces[1], without "(Inc)".
  const Case cases[] = {
      {withPieces(R"({"kind": "Inc", "width": 1e400})"),
       "t.json: pieces[0] (Inc): field 'width': number beyond the range of a double: 1e400"},
      {withPieces(R"({"kind": "Plus", "position": [0, -1e400, 0]})"), "t.json: pieces[0] (Plus): field 'position': number beyond"},
      {withPieces(R"({"kind": "Plus"}, {"width": 1e400, "kind": "Inc"})"), "t.json: pieces[1]: field 'width': number beyond"},
      {R"({"name": 1e400, "pieces": []})", "t.json: field 'name': number beyond"},
      // Beyond a float: it would load as infinity.
      {R"({"pieces": [{"kind": "FinalPoint", "position": [1e39, 0, 0]}, {"kind": "FinishStart"}, {"kind": "FinishTower"}]})",
       "t.json: pieces[0] (FinalPoint): field 'position': each of x, y and z must be within [-1e+09, 1e+09], got [1e+39,0,0]"},
      {withPieces(R"({"kind": "Plus", "rotation": [0, -3e38, 0]})"), "t.json: pieces[0] (Plus): field 'rotation': each of"},
      {withPieces(R"({"kind": "FinishTower", "show": [0, 0, 1e300]})"), "t.json: pieces[0] (FinishTower): field 'show': each of"},
      {withPieces(R"({"kind": "Plus", "radius": )" + deep + "}"),
       "t.json: pieces[0] (Plus): field 'radius': nested deeper than 64 levels"},
      {deep, "t.json: nested deeper than 64 levels"},
      {withPieces(R"({"kind": "Inc", "a\u0000b": 1})"), "t.json: pieces[0] (Inc): field 'a\\x00b': unknown for Inc"},
      {withPieces(R"({"kind": "Inc", "width": ")" + longText + R"("})"), "field 'width': wants a number, got \"xxx"},
      {"{\"name\": \"" + longText + "\xff\"}", "t.json: not valid JSON"},
  };
  const PieceRegistry r = registry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string error;
    EXPECT_FALSE(parseLevel(c.text, "t.json", r, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    EXPECT_LT(error.size(), 300u);
    // The input may hold a stray 0xff byte or a NUL, yet the message must stay valid UTF-8 and
    // printable: the NUL in a key is spelled out as \x00.
    EXPECT_TRUE(eng::validUtf8(error));
    EXPECT_EQ(error.find('\0'), std::string::npos);
  }
}

TEST(LevelLoader, FillsDefaultsAndKeepsGivenValues) {
  std::string error;
  // Only position and length are given; width and height have to come from the defaults of the
  // kind.
  auto level = parseLevel(withPieces(R"({"kind": "Inc", "position": [3, 0, 0.7], "length": 4})"), "t.json", registry(), error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->name, "t");
  const PieceData& inc = level->pieces[0].data;
  EXPECT_EQ(inc.kind, "Inc");
  EXPECT_EQ(inc.position, eng::vec3(3, 0, 0.7f));
  EXPECT_EQ(inc.number("length"), 4.0f);
  EXPECT_EQ(inc.number("width"), 1.4f);  // default
  EXPECT_EQ(inc.number("height"), 2.5f);
}

TEST(LevelLoader, FoldersLoadInNameOrderAndOneBadFileLoadsNothing) {
  const fs::path dir = testgame::freshDir("levels");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything loads it.
  const auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  // Written before a.json, so that the order checked below comes from the names and not from the
  // order of creation.
  write("b.json", withPieces(R"({"kind": "Plus"})"));
  write("a.json", withPieces(""));
  write("notes.txt", "not a level");
  std::vector<LevelData> levels;
  std::string error;
  ASSERT_TRUE(loadLevels(dir.string(), registry(), levels, error)) << error;
  // Two levels from three files: notes.txt is skipped without an error.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_NE(levels[0].file.find("a.json"), std::string::npos);
  EXPECT_EQ(levels[1].pieces[0].data.kind, "Plus");

  write("c.json", withPieces(R"({"kind": "Plus", "radius": true})"));
  // Emptied first, so the check below shows that the failed call added nothing, although a.json
  // and b.json are still good.
  levels.clear();
  EXPECT_FALSE(loadLevels(dir.string(), registry(), levels, error));
  EXPECT_TRUE(levels.empty());
  EXPECT_NE(error.find("c.json: pieces[0] (Plus): field 'radius'"), std::string::npos) << error;

  write("empty.json", "");
  // With c.json gone, the empty file is the only bad one left and must be the one named.
  fs::remove(dir / "c.json");
  EXPECT_FALSE(loadLevels(dir.string(), registry(), levels, error));
  EXPECT_NE(error.find("empty.json: not valid JSON"), std::string::npos) << error;

  EXPECT_FALSE(loadLevels((dir / "missing").string(), registry(), levels, error));
  EXPECT_NE(error.find("no such level file or folder"), std::string::npos);
  // A folder that exists but holds no levels is an error too, with a different message from a
  // missing one.
  fs::create_directories(dir / "none");
  EXPECT_FALSE(loadLevels((dir / "none").string(), registry(), levels, error));
  EXPECT_NE(error.find("no level files"), std::string::npos);
  fs::remove_all(dir);
}

TEST(LevelLoader, WhatIsNeitherFileNorFolderSaysWhatItIs) {
  const fs::path dir = testgame::freshDir("levels-odd");
  // Opening a FIFO for reading normally waits for a writer, so the loader has to look at the kind
  // of file before it opens it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  // The link points to itself, so following it never reaches a file.
  fs::create_symlink(dir / "loop", dir / "loop");
  struct Case {
    fs::path path;
    std::string expected;
  };
  const Case cases[] = {
      {dir / "fifo", "fifo: a FIFO, not a level file or folder"},
      {dir / "loop", "loop: a loop of symbolic links, not a level file or folder"},
      {"/dev/null", "/dev/null: a device, not a level file or folder"},
      {dir / "missing", "missing: no such level file or folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<LevelData> levels;
    std::string error;
    EXPECT_FALSE(loadLevels(c.path.string(), registry(), levels, error));  // and does not block on the FIFO
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

TEST(LevelLoader, TheShippedLevelsLoad) {
  std::vector<LevelData> levels;
  std::string error;
  // The path is joined at compile time from adjacent string literals, so the macro has to expand
  // to a quoted string.
  ASSERT_TRUE(loadLevels(TRESSES_SOURCE_DIR "/levels", registry(), levels, error)) << error;
  EXPECT_GE(levels.size(), 3u);
}

TEST(LevelLoader, APrefabBuildsFreshTaggedObjectsEachTime) {
  std::string error;
  auto level = parseLevel(withPieces(R"({"kind": "Inc", "position": [3, 0, 0.7]}, {"kind": "Chair", "position": [10, 0, 0], "stopAt": 6})"),
                          "t.json", registry(), error);
  ASSERT_TRUE(level) << error;
  eng::Scene scene;
  // The level is moved into the prefab and must not be read after this; the prefab alone supplies
  // both instances.
  const eng::Prefab prefab = levelPrefab(std::move(*level));
  eng::Object& first = scene.instantiate(prefab);
  eng::Object& second = scene.instantiate(prefab);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.name(), "Level");
  eng::Object* inc = first.find("Inc");
  ASSERT_NE(inc, nullptr);
  EXPECT_EQ(inc->tag(), tag::Inc);
  EXPECT_EQ(inc->transform().position(), eng::vec3(3, 0, 0.7f));
  ASSERT_NE(inc->getComponent<eng::Collider>(), nullptr);
  EXPECT_TRUE(inc->getComponent<eng::Collider>()->isTrigger());
  eng::Object* stop = first.find("ChairStop");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->tag(), tag::ChairStop);
  // stopAt is measured from the chair, not from the start of the level: 10 + 6 = 16.
  EXPECT_EQ(stop->transform().position().x, 16.0f);
  EXPECT_EQ(first.find("Chair")->tag(), tag::Chair);
  // The second instance has a full set of pieces of its own.
  EXPECT_NE(second.find("FinalPoint"), nullptr);
}

// What one level may hold: at the limit it loads, one more is refused with
// the limit named.
TEST(LevelLoader, LimitsOfALevelAreNamedWhenPassed) {
  // `n` copies of `piece`, for a list of pieces.
  auto repeat = [](int n, const std::string& piece) {
    std::string pieces;
    // The separator goes before each copy except the first, so the result can be spliced into a
    // list as it is.
    for (int i = 0; i < n; ++i) pieces += (i ? ", " : "") + piece;
    return pieces;
  };
  struct Case {
    std::string text;
    std::string expected;  // part of the message; empty: loads
  };
  const std::string coin = R"({"kind": "Coin", "position": [5, 0, 0]})";
  const std::string cube = R"({"kind": "Cube", "position": [5, 0, 0]})";
  const std::string hint = R"({"kind": "Hint"})";
  const std::string longGround = R"({"kind": "Ground", "length": 10000})";
  // Each limit is tried at its last allowed value and just past it. Coins stop at 5000, so the
  // total needs hints as well: 5000 + 4997 + 3 landmarks = 10000 loads, one more hint makes 10001.
  // For length, 9 x 10000 + 9996 + 4 = 100000 loads, while 10 x 10000 + 4 = 100004 does not.
  const Case cases[] = {
      {withPieces(repeat(5000, coin)), ""},
      {withPieces(repeat(5001, coin)), "t.json: 5001 pieces of kind Coin (a level has at most 5000)"},
      {withPieces(repeat(200, cube)), ""},
      {withPieces(repeat(201, cube)), "t.json: 201 pieces of kind Cube (a level has at most 200)"},
      // With the three landmarks.
      {withPieces(repeat(5000, coin) + ", " + repeat(4997, hint)), ""},
      {withPieces(repeat(5000, coin) + ", " + repeat(4998, hint)), "t.json: 10001 pieces (a level has at most 10000)"},
      // The finish line and the tower are 4 long.
      {withPieces(repeat(9, longGround) + R"(, {"kind": "Ground", "length": 9996})"), ""},
      {withPieces(repeat(10, longGround)),
       "t.json: its pieces are 100004 units long added up (a level's lengths add up to at most 100000)"},
  };
  const PieceRegistry r = registry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.empty() ? "loads" : c.expected);
    std::string error;
    const bool loaded = parseLevel(c.text, "t.json", r, error).has_value();
    // The empty expected text doubles as the flag for a level that must load; if such a level is
    // refused, the loader's error is printed.
    EXPECT_EQ(loaded, c.expected.empty()) << error;
    if (!c.expected.empty()) {
      EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
  }
}
