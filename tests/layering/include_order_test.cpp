// The layering the build relies on, read from the sources themselves:
// - an engine module includes only itself and the modules listed before it in
//   engine/CMakeLists.txt (the order the libraries link in);
// - engine/ never includes game/ or app/;
// - the game's components (core, player, bots, track) never include
//   game/content, the content that builds them.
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

TEST(IncludeOrder, GameComponentsNeverIncludeTheContent) {
  for (const char* folder : {"game/core", "game/player", "game/bots", "game/track"}) {
    SCOPED_TRACE(folder);
    for (const Include& i : includesUnder(folder)) EXPECT_FALSE(startsWith(i.target, "game/content/")) << where(i);
  }
}
