// Pits: holes across part of the track that lose the level when she steps
// into one, while her body runs on along the middle line past it.
#include <string>

#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using testgame::Game;

namespace {

// Ground up to 10, the pit from 10 to 16 (`z`, `width`) with slabs filling
// the rest of the track beside it, ground again from 16.
std::string pitLevel(float z, float width) {
  // The track runs from -1.7 to 1.7 across. A pit 1.2 wide in the middle leaves 1.1 on both sides;
  // one 1.7 wide at -0.85 leaves 1.7 on the left and nothing on the right.
  const float left = 1.7f - (z + width / 2), right = (z - width / 2) + 1.7f;
  auto slab = [](float centre, float w) {
    return R"({"kind": "Ground", "position": [10, 0, )" + std::to_string(centre) + R"(], "length": 6, "width": )" +
           std::to_string(w) + "}, ";
  };
  // A piece's x is its near end, not its middle: 16 long from -6 reaches 10, where the pit begins.
  std::string pieces = R"({"pieces": [{"kind": "Ground", "position": [-6, 0, 0], "length": 16}, )";
  // The small threshold drops a slab that has no width but for rounding. A slab's z is its centre:
  // for 1.1 on the left that is 1.7 - 0.55 = 1.15.
  if (left > 0.01f) pieces += slab(1.7f - left / 2, left);
  if (right > 0.01f) pieces += slab(right / 2 - 1.7f, right);
  pieces += R"({"kind": "Pit", "position": [10, 0, )" + std::to_string(z) + R"(], "length": 6, "width": )" +
            std::to_string(width) + "}, ";
  pieces += R"({"kind": "Ground", "position": [16, 0, 0], "length": 40},
    {"kind": "FinishStart", "position": [40, 0, 0]}, {"kind": "FinalPoint", "position": [40, 0, 0]},
    {"kind": "FinishTower", "position": [47.6, 0, 0]}]})";
  return pieces;
}

// Starts the run at `strafe` and plays until she is past the pit or dead in it.
player& runAtThePit(Game& g, float strafe) {
  g.run(0.3);
  g.tapToStart();
  player& p = g.runner();
  // Set directly instead of by a drag, and after the start, so that she keeps to one line up to
  // the pit.
  p.strafe = strafe;
  // 17 is one past the pit's far edge at 16. Running out of time fails the test but still returns
  // the runner, because an ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(g.runUntil([&] { return p.transform().position().x > 17.0f || global::gameStatus() == status::die; }, 8.0));
  return p;
}

}  // namespace

TEST(TrackPit, SteppingIntoThePitLosesAndPassingBesideItRunsOnLevel) {
  // Positive strafe moves her to her right, toward -z.
  const struct {
    const char* what;
    // Strafe and z have opposite signs. Strafe 0.9 is z -0.9, outside a middle pit that ends at
    // -0.6; the pit at -0.85 covers -1.7 to 0, so strafe 0.8 lands in it and -0.4 passes.
    float z, width, strafe;
    bool dies;
  } cases[] = {{"middle pit, held in the middle", 0.0f, 1.2f, 0.0f, true},
               {"middle pit, passed on the left", 0.0f, 1.2f, -0.9f, false},
               {"middle pit, passed on the right", 0.0f, 1.2f, 0.9f, false},
               {"pit on her right, stepped into", -0.85f, 1.7f, 0.8f, true},
               {"pit on her right, passed just left of the middle", -0.85f, 1.7f, -0.4f, false},
               {"pit on her left, stepped into", 0.85f, 1.7f, -0.8f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g({pitLevel(c.z, c.width)});
    player& p = runAtThePit(g, c.strafe);
    EXPECT_EQ(global::gameStatus() == status::die, c.dies);
    if (!c.dies) {
      // Her body keeps to the middle line even when she passes at the side, so at a middle pit it
      // crosses the hole itself and must not drop.
      EXPECT_NEAR(p.transform().position().y, 0.0f, 0.05f) << "her body runs on at the surface";
      EXPECT_TRUE(p.onGround);
    }
  }
}

TEST(TrackPit, SheDiesOverTheHoleAndFallsIntoIt) {
  const struct {
    const char* what;
    // In the last row strafe -0.05 puts her middle at z 0.05, a hair outside a pit whose edge lies
    // at 0.
    float z, width, strafe;
    bool dies;
  } cases[] = {{"middle pit, held in the middle", 0.0f, 1.2f, 0.0f, true},
               {"pit on her right, stepped into", -0.85f, 1.7f, 0.8f, true},
               {"pit on her right, its edge under her shoulder", -0.85f, 1.7f, -0.05f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g({pitLevel(c.z, c.width)});
    player& p = runAtThePit(g, c.strafe);
    if (!c.dies) {
      EXPECT_NE(global::gameStatus(), status::die) << "her middle never came over the hole";
      continue;
    }
    ASSERT_EQ(global::gameStatus(), status::die);
    // The strafe pivot carries her sideways position; the runner's own transform stays on the
    // middle line and could not tell hole from slab.
    const eng::vec3 centre = p.playerStrafePivot->transform().position();
    EXPECT_GE(centre.x, 10.0f) << "past the hole's near edge";
    EXPECT_LE(std::abs(centre.z - c.z), c.width * 0.5f) << "over the hole, not on the slab beside it";

    const eng::vec3 diedAt = p.playerObj->transform().position();
    g.run(0.8);
    const eng::vec3 now = p.playerObj->transform().position();
    // The fall is seen on the model, so its height and place are compared with those at the moment
    // of death.
    EXPECT_LT(now.y, diedAt.y - 2.0f) << "she drops into the hole";
    EXPECT_GT(now.x, diedAt.x) << "carried on by her pace";
    // The model's up direction, turned into the world: more than 0.5 of it along x means she leans
    // at least 30 degrees from upright.
    EXPECT_GT((p.playerObj->transform().rotation() * eng::vec3(0, 1, 0)).x, 0.5f) << "pitching forward";
  }
}

TEST(TrackPit, ADeadlyVolumeInHerWayTripsHerFaceDown) {
  // As wide as the whole track, 3.4, so she meets it on whatever line she runs.
  Game g({testgame::level(R"({"kind": "Die", "position": [8, 0, 0], "length": 1, "width": 3.4, "height": 2})")});
  g.run(0.3);
  g.tapToStart();
  player& p = g.runner();
  ASSERT_TRUE(g.runUntil([&] { return global::gameStatus() == status::die; }, 8.0));
  EXPECT_EQ(p.playerState, state::die);
  // Her height at death stands for the surface: unlike at a pit, she must still be there a second
  // later.
  const float surface = p.playerObj->transform().position().y;
  g.run(1.0);
  const eng::Transform& model = p.playerObj->transform();
  EXPECT_NEAR(model.position().y, surface, 0.05f) << "she falls where she stands, not through the track";
  EXPECT_GT((model.rotation() * eng::vec3(0, 1, 0)).x, 0.95f) << "lying face down, head forward";
  // The restart has to undo the fallen pose. An upward part above 0.99 allows a lean of about 8
  // degrees.
  g.controller().restart();
  g.run(0.5);
  EXPECT_GT((p.playerObj->transform().rotation() * eng::vec3(0, 1, 0)).y, 0.99f) << "a retry stands her up";
}
