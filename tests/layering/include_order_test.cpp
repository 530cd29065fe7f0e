// The layering the build relies on, read from the sources themselves:
// - an engine module includes only itself and the modules listed before it in
//   engine/CMakeLists.txt (the order the libraries link in);
// - engine/ never includes game/ or app/;
// - a game folder includes only its own floor and the floors below it, in the
//   order game/CMakeLists.txt lists them (core, the components, the content,
//   the computer player, the session), and every game folder is on a floor.
// Every failure names the file, the line and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = TRESSES_SOURCE_DIR;

struct Include {
  std::string file;  // relative to the repository
  int line = 0;
  std::string target;  // as written between the quotes
};

std::string where(const Include& i) { return i.file + ":" + std::to_string(i.line) + ": #include \"" + i.target + "\""; }

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The quoted includes of every source file under `folder`.
std::vector<Include> includesUnder(const std::string& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch m;
      if (std::regex_search(text, m, kInclude)) {
        out.push_back({fs::relative(entry.path(), kRoot).generic_string(), number, m[1]});
      }
    }
  }
  return out;
}

// The engine's module folders in the order engine/CMakeLists.txt lists them.
std::vector<std::string> engineModules() {
  std::ifstream in(kRoot / "engine" / "CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  static const std::regex kLibrary(R"(tresses_library\(\s*\w+\s+(engine/[\w/]+))");
  std::vector<std::string> out;
  const std::string s = text.str();
  for (auto it = std::sregex_iterator(s.begin(), s.end(), kLibrary); it != std::sregex_iterator(); ++it) {
    const std::string folder = (*it)[1];
    if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
  }
  return out;
}

// Index in `modules` of the module holding `path` (the longest folder that
// prefixes it), or -1.
int moduleOf(const std::vector<std::string>& modules, const std::string& path) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(modules.size()); ++i) {
    const std::string& m = modules[static_cast<std::size_t>(i)];
    if (startsWith(path, m + "/") && (best < 0 || m.size() > modules[static_cast<std::size_t>(best)].size())) best = i;
  }
  return best;
}

// The game's floors in the order game/CMakeLists.txt lists them, each the
// folders of one tresses_game_floor(NAME DIRS ... DEPS ...).
std::vector<std::vector<std::string>> gameFloors() {
  std::ifstream in(kRoot / "game" / "CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  static const std::regex kFloor(R"(tresses_game_floor\(\s*\w+\s+DIRS\s+([^)]*?)\s+DEPS)");
  static const std::regex kFolder(R"(game/[\w/]+)");
  std::vector<std::vector<std::string>> out;
  const std::string s = text.str();
  for (auto it = std::sregex_iterator(s.begin(), s.end(), kFloor); it != std::sregex_iterator(); ++it) {
    const std::string dirs = (*it)[1];
    std::vector<std::string> floor;
    for (auto f = std::sregex_iterator(dirs.begin(), dirs.end(), kFolder); f != std::sregex_iterator(); ++f) {
      floor.push_back(f->str());
    }
    out.push_back(floor);
  }
  return out;
}

// Index in `floors` of the floor holding `path`, or -1.
int floorOf(const std::vector<std::vector<std::string>>& floors, const std::string& path) {
  for (int i = 0; i < static_cast<int>(floors.size()); ++i) {
    for (const std::string& folder : floors[static_cast<std::size_t>(i)]) {
      if (startsWith(path, folder + "/")) return i;
    }
  }
  return -1;
}

}  // namespace

TEST(IncludeOrder, EngineModulesAreReadFromTheBuildInOrder) {
  const std::vector<std::string> modules = engineModules();
  ASSERT_GE(modules.size(), 10u) << "engine/CMakeLists.txt lists too few modules: is the pattern out of date?";
  EXPECT_EQ(modules.front(), "engine/core");
  for (const char* m : {"engine/ui", "engine/render", "engine/runtime"}) {
    SCOPED_TRACE(m);
    EXPECT_NE(std::find(modules.begin(), modules.end(), m), modules.end()) << m;
  }
  // Every engine folder with sources is a module, so none escapes the order.
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "engine")) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    const std::string file = fs::relative(entry.path(), kRoot).generic_string();
    EXPECT_GE(moduleOf(modules, file), 0) << file << " is in no module of engine/CMakeLists.txt";
  }
}

TEST(IncludeOrder, EngineModulesIncludeOnlyThemselvesAndEarlierModules) {
  const std::vector<std::string> modules = engineModules();
  const std::vector<Include> includes = includesUnder("engine");
  ASSERT_FALSE(includes.empty());
  for (const Include& i : includes) {
    if (!startsWith(i.target, "engine/")) continue;
    const int from = moduleOf(modules, i.file);
    const int to = moduleOf(modules, i.target);
    if (from < 0) continue;  // reported by the test above
    EXPECT_GE(to, 0) << where(i) << ": no such module";
    EXPECT_LE(to, from) << where(i) << ": " << modules[static_cast<std::size_t>(from)] << " comes before "
                        << (to >= 0 ? modules[static_cast<std::size_t>(to)] : "it") << " in engine/CMakeLists.txt";
  }
}

TEST(IncludeOrder, EngineNeverIncludesTheGameOrTheProgram) {
  for (const Include& i : includesUnder("engine")) {
    EXPECT_FALSE(startsWith(i.target, "game/") || startsWith(i.target, "app/")) << where(i);
  }
}

TEST(IncludeOrder, EveryGameFolderIsOnAFloor) {
  const std::vector<std::vector<std::string>> floors = gameFloors();
  ASSERT_EQ(floors.size(), 5u) << "game/CMakeLists.txt lists another number of floors: is the pattern out of date?";
  EXPECT_EQ(floors.front(), std::vector<std::string>{"game/core"});
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "game")) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    const std::string file = fs::relative(entry.path(), kRoot).generic_string();
    EXPECT_GE(floorOf(floors, file), 0) << file << " is on no floor of game/CMakeLists.txt";
  }
}

TEST(IncludeOrder, GameFoldersIncludeOnlyTheirFloorAndTheFloorsBelow) {
  const std::vector<std::vector<std::string>> floors = gameFloors();
  const std::vector<Include> includes = includesUnder("game");
  ASSERT_FALSE(includes.empty());
  for (const Include& i : includes) {
    if (startsWith(i.target, "app/")) ADD_FAILURE() << where(i) << ": the game never includes the program";
    if (!startsWith(i.target, "game/")) continue;
    const int from = floorOf(floors, i.file);
    const int to = floorOf(floors, i.target);
    if (from < 0) continue;  // reported by the test above
    EXPECT_GE(to, 0) << where(i) << ": no such floor";
    EXPECT_LE(to, from) << where(i) << ": floor " << to + 1 << " is above floor " << from + 1;
  }
}
