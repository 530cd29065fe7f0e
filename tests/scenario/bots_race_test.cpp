// Race mode: the rivals stay visible, register, run beside the player and
// the place number follows the race.
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/bots/bot.h"
#include "game/core/names.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using testgame::Game;
using testgame::level;

namespace {

// Passed when a session or game is built; the plain run below leaves it out and finds its rival
// inactive.
const std::vector<std::pair<std::string, int>> kRaceOn = {{"race", 1}};

// The search includes inactive objects, so a hidden rival is found too. The name must exist and
// carry a bot, because both results are dereferenced directly.
bot& rival(Game& g, const char* name) { return *g.scene().findIncludingInactive(name)->getComponent<bot>(); }

// Joins the two labels as the player reads them: "3" and "rd" give "3rd".
std::string place(Game& g) {
  auto text = [&](const char* name) { return g.scene().findIncludingInactive(name)->getComponent<eng::Text>()->text(); };
  return text("PlaceNum") + text("PlaceEnding");
}

}  // namespace

TEST(ScenarioRivalsRace, TwoRivalsRunBesideThePlayerToTheFinalPointAndDecideNothing) {
  const std::string track = level("", 40.0f);
  const char* script = "0.5 tap 540 900\n";
  std::vector<std::string> raceStatuses;
  std::string raceEnd;
  {
    // The inner block ends this session before the plain one is built; only the statuses and the
    // final status are carried out of it.
    Session race({track}, script, kRaceOn);
    // Stops before the tap at 0.5, while the cover is still up.
    auto r = race.until(0.4);
    ASSERT_EQ(r["rivals"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const auto& rv = r["rivals"][i];
      EXPECT_TRUE(rv["active"]);
      // Rival ids start at 1; slot 0 of the progress list belongs to the player.
      EXPECT_EQ(rv["myID"], static_cast<int>(i) + 1);
      EXPECT_EQ(rv["playerState"], "idle") << "waits through the cover";
      EXPECT_NEAR(rv["position"][0].get<double>(), 0.0, 1e-4);
      EXPECT_NEAR(rv["position"][2].get<double>(), i == 0 ? 0.6 : -0.6, 1e-4) << "beside the player";
    }
    EXPECT_TRUE(r["place"]["shown"]);

    r = race.until(4.0);
    for (const auto& rv : r["rivals"]) {
      SCOPED_TRACE(rv["name"].get<std::string>());
      EXPECT_EQ(rv["playerState"], "walk");
      EXPECT_EQ(rv["hairColor"], "default");
      EXPECT_GT(rv["position"][0].get<double>(), 6.0);
      EXPECT_NEAR(rv["position"][1].get<double>(), 0.0, 0.05) << "on the ground";
      // Matches the distance bound above: 6 of the 40 units to the final point is 0.15.
      EXPECT_GT(rv["myProgress"].get<double>(), 0.15);
    }
    const std::string num = r["place"]["num"];
    const std::string ending = r["place"]["ending"];
    // Who leads at this moment is left open; only the number and its ending have to agree.
    EXPECT_TRUE((num == "1" && ending == "st") || (num == "2" && ending == "nd") || (num == "3" && ending == "rd"));

    r = race.until(25.0);
    for (const auto& rv : r["rivals"]) {
      SCOPED_TRACE(rv["name"].get<std::string>());
      EXPECT_EQ(rv["playerState"], "stop");
      EXPECT_GE(rv["position"][0].get<double>(), 40.0) << "at the final point";
      EXPECT_LT(rv["position"][0].get<double>(), 40.5);
      EXPECT_GT(rv["myProgress"].get<double>(), 0.8) << "as last written while the game was played";
    }
    raceStatuses = scenario::values(r["statusTimeline"]);
    raceEnd = r["gameStatus"];
  }
  // The same run without rivals goes through the same statuses.
  Session plain({track}, script);
  // Same track, script and end time as the race, so the two lists of statuses can be compared
  // directly.
  const auto r = plain.until(25.0);
  EXPECT_FALSE(r["rivals"][0]["active"]);
  EXPECT_EQ(scenario::values(r["statusTimeline"]), raceStatuses);
  EXPECT_EQ(r["gameStatus"], raceEnd);
}

TEST(ScenarioRivalsRace, PlaceNumberRanksThePlayerAndCountsTiesAsBehind) {
  Game g({level()}, kRaceOn);
  g.run(0.3);
  g.tapToStart();
  bot& first = rival(g, "Rival1");
  bot& second = rival(g, "Rival2");
  // Level with the player in every frame: a three-way tie.
  for (int i = 0; i < 40; ++i) {
    // Read again before each frame, since the player keeps moving. The rivals differ from her only
    // in z, which must not count towards the place.
    const eng::vec3 at = g.runner().transform().position();
    first.transform().setPosition({at.x, at.y, 0.6f});
    second.transform().setPosition({at.x, at.y, -0.6f});
    g.frame();
  }
  EXPECT_EQ(global::playersProgress()[1], global::playersProgress()[0]);
  // With both rivals level with her she is ranked third, not first: a tie goes to the rival.
  EXPECT_EQ(place(g), "3rd");

  // Both stand ahead; she passes one, then the other.
  const float x = g.runner().transform().position().x;
  // The deadly volume stops the rivals, so they stay where they are put next and she can overtake
  // them one at a time.
  for (bot* b : {&first, &second}) b->triggerEnter(g.volume(tag::Die));
  first.transform().setPosition({x + 3.0f, 0, 0.6f});
  second.transform().setPosition({x + 6.0f, 0, -0.6f});
  g.run(0.3);
  EXPECT_EQ(place(g), "3rd");
  // Waits until she is 0.2 past the first rival at x + 3; the second, at x + 6, is still ahead,
  // which makes her second. The short run afterwards gives the label time to follow.
  ASSERT_TRUE(g.runUntil([&] { return g.runner().transform().position().x > x + 3.2f; }, 5.0));
  g.run(0.2);
  EXPECT_EQ(place(g), "2nd");
  ASSERT_TRUE(g.runUntil([&] { return g.runner().transform().position().x > x + 6.2f; }, 5.0));
  g.run(0.2);
  EXPECT_EQ(place(g), "1st");
  EXPECT_EQ(global::gameStatus(), status::play) << "a rival's death decides nothing";
}

TEST(ScenarioRivalsRace, APlusTakenByARivalIsGoneForThePlayer) {
  Game g({level(R"({"kind": "Plus", "position": [14, 0, 0]})")}, kRaceOn);
  g.run(0.3);
  g.tapToStart();
  bot& taker = rival(g, "Rival1");
  // Without this the rival would pick a new sideways target and could leave the line of the
  // pickup. Both the current and the target strafe are zeroed so that no drift is left over.
  taker.cancelInvoke("changeStrafeTarget");
  taker.strafe = taker.strafeTarget = 0.0f;
  taker.transform().setPosition({12.5f, 0, 0});  // on the player's line, ahead of her
  eng::Object* pickup = nullptr;
  std::vector<eng::Object*> tagged;
  g.scene().findAllWithTag(tag::Plus, tagged);
  // The level was given a single Plus, so the one tagged object is the pickup at x = 14.
  ASSERT_EQ(tagged.size(), 1u);
  pickup = tagged[0];
  ASSERT_TRUE(g.runUntil([&] { return !pickup->activeSelf(); }, 2.0)) << "the rival runs through it";
  EXPECT_NEAR(taker.hairScale, 0.3f, 1e-5f);
  const eng::vec3 at = taker.transform().position();
  taker.transform().setPosition({at.x, at.y, 0.6f});  // back to its own lane

  // Noted before she reaches the pickup. She then runs on to x = 16, two units past it, and
  // neither her hair nor her coins may have changed.
  const float hair = g.runner().targetHairScale;
  const int coins = global::levelCollectedCoins();
  ASSERT_TRUE(g.runUntil([&] { return g.runner().transform().position().x > 16.0f; }, 10.0));
  EXPECT_EQ(g.runner().targetHairScale, hair);
  EXPECT_EQ(global::levelCollectedCoins(), coins);
}

TEST(ScenarioRivalsRace, RetryBringsTheRivalsBackToTheirStart) {
  Game g({level()}, kRaceOn);
  g.run(0.3);
  g.tapToStart();
  g.run(3.0);
  bot& b = rival(g, "Rival2");
  // Set by hand to a value far from the 0.1 expected after the restart, so the reset is sure to
  // show.
  b.hairScale = 2.0f;
  ASSERT_GT(b.transform().position().x, 5.0f);
  const float factor = b.speedShift;
  g.controller().restart();
  // Checked straight after restart() with no frame in between, so the reset has to happen inside
  // that call.
  EXPECT_NEAR(b.transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.transform().position().z, -0.6f, 1e-4f);
  EXPECT_EQ(b.hairScale, 0.1f);
  EXPECT_EQ(b.myProgress, 0.0f);
  EXPECT_NE(b.speedShift, factor) << "the player's restart starts the rivals' new run";
  // No second tap is given: after a restart the rivals walk off by themselves.
  g.run(2.0);
  EXPECT_EQ(b.playerState.str(), state::walk);
  EXPECT_GT(b.transform().position().x, 3.0f);
}
