// Pickups and obstacles in whole runs: the runner goes straight down the
// middle of the track and takes what lies there.
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/palette.h"
#include "game/core/names.h"
#include "game/track/plus.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;

// Three pieces lie on her path and the third coin lies off it at z 1.3, so the sum also shows that
// a coin in another lane is not taken.
TEST(ScenarioTrack, CoinsPayTenAndAHundredAndAPickupOne) {
  Session run({testgame::level(R"({"kind": "Coin", "position": [4, 0, 0]},
                                  {"kind": "Coin", "position": [6, 0, 0], "superCoin": true},
                                  {"kind": "Coin", "position": [8, 0, 1.3]},
                                  {"kind": "Plus", "position": [10, 0, 0]})")},
              "0.3 tap 540 900\n");
  const auto r = run.until(4.0);
  // The coin on the far left lane stays where it is.
  EXPECT_EQ(r["coins"], 10 + 100 + 1);
  EXPECT_EQ(r["levelCollectedCoins"], 10 + 100 + 1);
  EXPECT_EQ(r["texts"]["CoinsValue"], "111");
  int medium = 0;
  for (const auto& p : r["haptics"]) medium += p["kind"] == "medium" ? 1 : 0;
  // Three things are taken but two pulses expected: the Plus must not give a medium one.
  EXPECT_EQ(medium, 2) << "a pulse for each coin taken";
}

TEST(ScenarioTrack, APickupTakesTheColourTheHairTook) {
  // The Plus lies off her path at z 1.3, so it is still in the scene to be found after she has
  // gone through the pink gate at 3.
  Session run({testgame::level(R"({"kind": "IncPink", "position": [3, 0, 0], "width": 3.4},
                                  {"kind": "Plus", "position": [12, 0, 1.3]})")},
              "0.3 tap 540 900\n");
  const auto r = run.until(3.0);
  ASSERT_EQ(r["hairColor"], "pink");
  eng::Object* pickup = run.engine->scene().find("Plus");
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->getComponent<plus>()->mesh.get()->material().color, models::palette::kHairPink);
}

TEST(ScenarioTrack, ScissorsCutOnceAndLoseTheirTagATenthOfASecondLater) {
  Session run({testgame::level(R"({"kind": "Scissors", "position": [5, 0, 0], "width": 3.4})")}, "0.3 tap 540 900\n");
  // Looked up by name once and then kept, so the probe relies on the object staying in the scene
  // for the whole run.
  eng::Object* cutter = nullptr;
  double cutAt = -1.0, untaggedAt = -1.0;
  float hairBefore = 0.0f;
  run.afterFrame([&](eng::Engine& e) {
    if (!cutter) cutter = e.scene().find("Scissors");
    player* p = player::Instance();
    // Compares with the scale of the frame before, so it must come before hairBefore is updated.
    // hairBefore starts at 0, which keeps the first frame from looking like a cut.
    if (cutAt < 0 && p && p->targetHairScale < hairBefore - 0.05f) cutAt = e.scene().time().time;
    if (p) hairBefore = p->targetHairScale;
    if (untaggedAt < 0 && cutter && cutter->tag() == tag::Untagged) untaggedAt = e.scene().time().time;
  });
  const auto r = run.until(4.0);
  ASSERT_GT(cutAt, 0.0) << "she ran into them";
  // Both times are read at frame ends, hence a tolerance of a frame and a half, 25 ms. If the tag
  // never changed, untaggedAt is still -1 and this fails.
  EXPECT_NEAR(untaggedAt - cutAt, 0.1, 1.5 / 60.0);
  EXPECT_NEAR(r["targetHairScale"].get<float>(), 0.1f, 1e-5f) << "cut once, down to the least hair";
}
