// As the game is configured, the rivals hide before their first frame and
// the run is the run of a game without them.
#include <fstream>
#include <sstream>

#include "engine/core/object.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;

namespace {

std::string fixtureLevel(const char* file) {
  std::ifstream in(std::string(TRESSES_SOURCE_DIR) + "/tests/scenario/levels/" + file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A whole level with pickups, gates, a gift box (a random draw) and the
// finish: start, steer both ways, hold for the tower.
const char* kPlay =
    "0.5 tap 540 900\n"
    "3.0 touch 500 900\n"
    "3.2 move 800 900\n"
    "3.4 move 900 900\n"
    "5.0 release\n"
    "9.0 touch 600 900\n"
    "9.3 move 300 900\n"
    "10.0 release\n"
    "20.0 touch 540 900\n"
    "28.0 release\n";

}  // namespace

TEST(ScenarioRivalsDefault, RivalsAndThePlaceNumberStayHidden) {
  Session run({testgame::level()}, "0.5 tap 540 900\n");
  const auto r = run.until(4.0);
  ASSERT_EQ(r["rivals"].size(), 2u);
  for (const auto& rival : r["rivals"]) {
    SCOPED_TRACE(rival["name"].get<std::string>());
    EXPECT_FALSE(rival["active"]) << rival["name"];
    EXPECT_EQ(rival["myID"], 0);
    EXPECT_EQ(rival["position"][0], 0.0) << "a hidden rival stays at the start";
  }
  EXPECT_FALSE(r["place"]["shown"]);
  EXPECT_EQ(global::botsAmount(), 0);
  EXPECT_EQ(global::playersProgress()[1], 0.0f);
  EXPECT_EQ(global::playersProgress()[2], 0.0f);
}

TEST(ScenarioRivalsDefault, TheRunIsTheRunOfAGameWithoutRivals) {
  const std::string level = fixtureLevel("first_steps.json");
  const auto play = [&](bool removeRivals) {
    Session run({level}, kPlay);
    if (removeRivals) {
      eng::Scene& scene = run.engine->scene();
      for (const char* name : {"Rival1", "Rival2", "Race"}) scene.destroy(*scene.findIncludingInactive(name));
    }
    auto r = run.until(32.0);
    r.erase("rivals");
    // The game's shared random numbers are where they would be without rivals.
    r["nextDraw"] = run.engine->scene().random().value();
    return r;
  };
  const auto with = play(false);
  const auto without = play(true);
  ASSERT_EQ(with["gameStatus"], "win") << "the script plays the level through";
  EXPECT_EQ(with, without);
}
