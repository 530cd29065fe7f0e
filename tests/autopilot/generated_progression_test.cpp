// The game's own set goes on into generated levels: a win on level 15 leads
// to level 16 and on, each proven before it is offered (ahead of time, while
// the level before plays) and kept proven in the settings store; a stored
// game resumes on its generated level. The proof's trials play beside the
// live game (see game_isolation_test.cpp). A set given with --levels still loops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/autopilot/autopilot.h"
#include "game/session/generated_levels.h"
#include "game/session/proven_level.h"
#include "game/content/bootstrap.h"
#include "game/content/levels/level_generator.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "tests/support/piece_kinds.h"
#include "tests/scenario/program_fixture.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;

namespace {

// One simulated step of a 60 Hz game. Frames are stepped by hand with this fixed length, so test
// times are game time and do not depend on the machine's speed.
constexpr double kFrame = 1.0 / 60.0;
const std::string kShipped = std::string(TRESSES_SOURCE_DIR) + "/levels";

// The game as the program builds it on its own set, with an in-memory store.
struct ShippedGame {
  // Declared before the engine that is built on it, so it also outlives it. The tests read it to
  // see what the game has written.
  eng::SettingsStore store;
  testsupport::TestEngine engine;

  // The stored values go in before the engine is built and bootstrapped, so the game starts from
  // them as from an earlier session's settings.
  explicit ShippedGame(const std::vector<std::pair<std::string, int>>& stored, bool pilotOn = false) {
    for (const auto& [k, v] : stored) store.set(k, v);
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{}, store);
    tresses::GameOptions options;
    options.levelsPath = kShipped;
    options.levelsAfter = installGeneratedLevels;
    options.settingsOptions.consent.applies = false;
    std::string error;
    EXPECT_TRUE(tresses::bootstrap(*engine, options, error)) << error;
    installAutopilot(*engine, pilotOn);
  }
  ~ShippedGame() {
    engine.reset();
  }

  // Rounds to whole frames: 0.2 s is 12 frames, 0.3 s is 18, and a single kFrame is exactly one.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine->frame(kFrame);
  }
  // Reads the x of the finish in the level now built, or -1 when the scene holds none. The tests
  // compare it with finishLineOf to tell which attempt is being played.
  float finishLine() {
    eng::Object* p = engine->scene().find("FinalPoint");
    return p ? p->transform().position().x : -1.0f;
  }
  std::string levelLabel() {
    eng::Object* o = engine->scene().find("LevelNum");
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Needs a bootstrapped game whose scene holds the GeneratedLevels object, since both lookups are
  // dereferenced directly.
  generatedLevels& generated() { return *engine->scene().find("GeneratedLevels")->getComponent<generatedLevels>(); }
};

// Level n as its proof picks it, proven once for the whole binary.
const ProvenLevel& proven(int n) {
  // Later entries do not move the earlier ones in a std::map, so the returned references stay
  // good. A failed proof is reported once and kept as an empty ProvenLevel, which spares later
  // calls the same long search.
  static std::map<int, ProvenLevel> done;
  auto found = done.find(n);
  if (found == done.end()) {
    std::string error;
    auto level = provenLevel(n, testsupport::pieceKinds(), error);
    EXPECT_TRUE(level) << error;
    found = done.emplace(n, level ? std::move(*level) : ProvenLevel{}).first;
  }
  return found->second;
}

// The level file's side of the comparison: x is the first number of the piece's position, and -1
// again means no finish.
float finishLineOf(const nlohmann::json& level) {
  for (const auto& p : level["pieces"]) {
    if (p["kind"] == "FinalPoint") return p["position"][0].get<float>();
  }
  return -1.0f;
}

}  // namespace

// Steps one frame at a time so that the readiness of the next level can be noted during the win
// screen, before the level number changes. Each change of number is then checked once, for 16, 17
// and 18.
TEST(GeneratedProgression, WinningLevelFifteenLeadsIntoGeneratedLevelsProvenAhead) {
  ShippedGame g({{"level", 15}, {"loopLevel", 15}}, /*pilotOn=*/true);
  std::map<int, bool> readyAtWin;
  int playing = 15;
  for (double t = 0.0; global::currentLevel() < 18 && t < 400.0; t += kFrame) {
    // Overwritten on each win frame, so the last one before the change counts. While 15 is won
    // this fills entry 16. A level whose win was never seen has no entry, reads as false and fails
    // the check below.
    if (global::gameStatus() == status::win) readyAtWin[playing + 1] = g.generated().ready(playing + 1);
    g.run(kFrame);
    if (global::currentLevel() == playing) continue;
    playing = global::currentLevel();
    SCOPED_TRACE(playing);
    EXPECT_EQ(g.store.get("level"), playing) << "the win stored the level after";
    // Twelve frames for the new level to be up before its label and finish line are read.
    g.run(0.2);
    EXPECT_EQ(global::loopLevel(), playing);
    EXPECT_EQ(g.levelLabel(), "LEVEL " + std::to_string(playing));
    EXPECT_FLOAT_EQ(g.finishLine(), finishLineOf(proven(playing).json)) << "the proven attempt is the one played";
    EXPECT_TRUE(readyAtWin[playing]) << "proven while the level before played, not on pressing next";
  }
  ASSERT_EQ(global::currentLevel(), 18) << "the autopilot won 15, 16 and 17 within 400 s";
  // At level 18 the store still holds the proofs of the level being played and of the one just
  // won; only 16, two behind, is gone.
  for (const int n : {17, 18}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(g.store.get(generatedLevels::storeKey(n), -1), generatedLevels::fingerprint(proven(n).json));
    EXPECT_EQ(g.store.get(generatedLevels::attemptKey(n), -1), proven(n).attempt);
  }
  EXPECT_FALSE(g.store.has(generatedLevels::storeKey(16))) << "the proof of a level behind the player is dropped";
  EXPECT_FALSE(g.store.has(generatedLevels::attemptKey(16)));
}

// The proof beside the game gives the game's first frames (they build the
// driver's shaders) and a frame that builds a level (its first picture is a
// heavy one) nothing of their time, and goes on after them.
TEST(GeneratedProgression, TheProofKeepsOutOfTheFirstFramesAndOfAFrameThatBuildsALevel) {
  // The autopilot is off and level 15 is stored, so the generated level after it is the one to be
  // proven while these frames pass.
  ShippedGame g({{"level", 15}, {"loopLevel", 15}});
  for (int frame = 1; frame <= 30; ++frame) {
    g.run(kFrame);
    EXPECT_EQ(g.generated().lastSliceSeconds(), 0.0) << "frame " << frame;
  }
  g.run(kFrame);
  EXPECT_GT(g.generated().lastSliceSeconds(), 0.0) << "then it goes on";
  // Restarting between frames makes the next frame the one that must show no slice; the frame
  // after it must show work again.
  g.engine->scene().find(objectName::LevelManager)->getComponent<levelManager>()->levelRestart();
  g.run(kFrame);
  EXPECT_EQ(g.generated().lastSliceSeconds(), 0.0) << "a frame that built a level";
  g.run(kFrame);
  EXPECT_GT(g.generated().lastSliceSeconds(), 0.0);
}

TEST(GeneratedProgression, AStoredGameResumesOnItsGeneratedLevel) {
  struct Case {
    const char* name;
    int level;
    int storedProof;     // 0: none
    int storedAttempt;   // -1: none (a game saved before the attempt was kept)
    int playedAttempt;   // -1: the one the proof picks
  };
  // Attempt 1 serves as a stored proof that the search itself would not pick. If it is played, the
  // game took it from the store and did not prove the level anew.
  const int attemptOne = generatedLevels::fingerprint(levelgen::generate(16, 1));
  ASSERT_NE(finishLineOf(levelgen::generate(16, 1)), finishLineOf(proven(16).json)) << "the case needs them apart";
  const Case cases[] = {
      {"16, nothing proven yet: proven on the spot", 16, 0, -1, -1},
      {"17, nothing proven yet", 17, 0, -1, -1},
      {"16, a stored proof and its attempt are taken as they are", 16, attemptOne, 1, 1},
      {"16, a stored proof without its attempt is found among the attempts", 16, attemptOne, -1, 1},
      {"16, a stored attempt that is not the proof's is proven again", 16, attemptOne, 0, -1},
      {"16, a stored attempt out of range is proven again", 16, attemptOne, 99, -1},
      {"17, a stored proof that matches no attempt is proven again", 17, 12345, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, int>> stored{{"level", c.level}, {"loopLevel", c.level}};
    // Zero leaves the key out altogether, while attempt 0 is a real attempt, so a missing attempt
    // is marked by -1.
    if (c.storedProof) stored.emplace_back(generatedLevels::storeKey(c.level), c.storedProof);
    if (c.storedAttempt >= 0) stored.emplace_back(generatedLevels::attemptKey(c.level), c.storedAttempt);
    ShippedGame g(stored);
    g.run(0.3);
    EXPECT_EQ(global::currentLevel(), c.level);
    EXPECT_EQ(g.levelLabel(), "LEVEL " + std::to_string(c.level));
    const nlohmann::json& played = c.playedAttempt < 0 ? proven(c.level).json : levelgen::generate(c.level, c.playedAttempt);
    EXPECT_FLOAT_EQ(g.finishLine(), finishLineOf(played));
    // Whatever was stored at the start, the store must end up describing the level played. A
    // missing attempt is filled in as 1, and the 0 and 99 of the bad rows give way to the proven
    // attempt.
    EXPECT_EQ(g.store.get(generatedLevels::storeKey(c.level), -1), generatedLevels::fingerprint(played));
    EXPECT_EQ(g.store.get(generatedLevels::attemptKey(c.level), -1),
              c.playedAttempt < 0 ? proven(c.level).attempt : c.playedAttempt);
  }
}

// The program: the shipped set goes on into level 16; a set given with --levels loops.
TEST(GeneratedProgression, TheProgramGoesOnPastItsOwnSetAndLoopsAGivenOne) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    int level, loop;
  };
  const Case cases[] = {
      {"its own set", {}, 16, 16},
      {"--levels with a folder", {"--levels", kShipped}, 1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The process id keeps test processes running side by side out of each other's folder. Both
    // cases share the path within one process, hence the clearing before each.
    const fs::path dir = fs::temp_directory_path() / ("tresses-progression-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the settings are on disk before
    // the program starts.
    std::ofstream(dir / "settings.txt") << "level=15\nloopLevel=15\n";
    std::vector<std::string> args = {"--headless", "--autopilot", "--seconds", "64", "--data-dir", dir.string(),
                                     "--report", (dir / "report.json").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(program::run(args, dir / "stderr.txt"), 0) << program::readText(dir / "stderr.txt");
    const nlohmann::json report = program::readJson(dir / "report.json");
    // On a given set the level wraps from 15 to 1 while loopLevel counts on to 16; on the shipped
    // set both become 16.
    EXPECT_EQ(report["currentLevel"], c.level);
    EXPECT_EQ(report["loopLevel"], c.loop);
    std::stringstream settings;
    settings << std::ifstream(dir / "settings.txt").rdbuf();
    // The newline keeps "level=1" from matching "level=16", and the capital L keeps the loopLevel
    // line from matching at all.
    EXPECT_NE(settings.str().find("level=" + std::to_string(c.level) + "\n"), std::string::npos) << settings.str();
    fs::remove_all(dir);
  }
}
