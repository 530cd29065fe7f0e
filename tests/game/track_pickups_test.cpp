/*
 * Checks what coins, hair pickups and rings give, to whom, and what is left of them afterwards.
 * The tests touch a piece directly with a tagged volume, or send the pickup's collider through the
 * runner, and read the wallet, HUD label and haptic count right after the call; movement,
 * repainting and switching off are checked once frames have run. Effects get special attention,
 * because they must go on playing after their piece has been hidden or destroyed.
 */
#include "engine/anim/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/palette.h"
#include "game/core/names.h"
#include "game/track/coin.h"
#include "game/track/plus.h"
#include "game/track/ring.h"
#include "tests/game/track_fixture.h"

using eng::HapticKind;
using track::Loaded;
using track::part;

TEST(TrackCoin, PaysItsValueOnceAndRisesToItsHeight) {
  const struct {
    bool super;
    int value;
    float rise;
  } cases[] = {{false, 10, 3.0f}, {true, 100, 8.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.super ? "super coin" : "coin");
    Loaded l(std::string(R"({"kind": "Coin", "position": [20, 0, 0], "superCoin": )") + (c.super ? "true" : "false") + "}");
    auto& g = l.g;
    // A wallet that starts at 40 keeps the two totals apart: after a plain coin it holds 50, while
    // the level's own count is 10.
    global::coins() = 40;
    coin& piece = part<coin>(g, "Coin");
    eng::Collider& runner = g.volume(tag::Player);
    piece.onTriggerEnter(runner);
    piece.onTriggerEnter(runner);  // a second touch pays nothing
    EXPECT_EQ(global::coins(), 40 + c.value);
    EXPECT_EQ(global::levelCollectedCoins(), c.value);
    // No frame has run since the touch, so the label is rewritten by the collecting itself.
    EXPECT_EQ(track::label(g, "CoinsValue"), std::to_string(40 + c.value));
    EXPECT_EQ(g.haptics().count(HapticKind::Medium), 1u);
    EXPECT_FALSE(piece.isActive);
    // Its sparkles were lifted out from under it, once, and play.
    eng::Object* fx = g.scene().findIncludingInactive("CoinFx");
    ASSERT_NE(fx, nullptr);
    // As a sibling of the coin, the effect is not hidden with it when the coin is switched off.
    EXPECT_EQ(fx->parentObject(), piece.object().parentObject());
    EXPECT_TRUE(fx->getComponent<eng::ParticleSystem>()->isPlaying());

    // The coin may stop up to 0.2 short of this height but must not pass it: 3 above its resting
    // height, or 8 for a super coin.
    const float top = piece.yPos + c.rise;
    // The component switches itself off at the end of the rise, which ends the spin as well.
    ASSERT_TRUE(g.runUntil([&] { return !piece.enabled(); }, 2.0));
    EXPECT_GT(piece.transform().localPosition().y, top - 0.2f);
    EXPECT_LE(piece.transform().localPosition().y, top);
    const eng::quat turn = piece.transform().localRotation();
    g.run(0.5);
    EXPECT_TRUE(eng::approxEqual(piece.transform().localRotation(), turn)) << "at rest it no longer spins";
    // Switched off 3 s after the touch.
    g.run(1.5);
    // Two seconds plus the time of the rise have passed, still under 3 s. The next step brings it
    // to 3.2 s plus the rise.
    EXPECT_TRUE(piece.object().activeSelf());
    g.run(1.2);
    EXPECT_FALSE(piece.object().activeSelf());
  }
}

TEST(TrackCoin, ARivalKnocksItUpButNothingIsPaid) {
  Loaded l(R"({"kind": "Coin", "position": [20, 0, 0]})");
  auto& g = l.g;
  coin& piece = part<coin>(g, "Coin");
  piece.onTriggerEnter(g.volume(tag::Bot));
  // Longer than the 3 s after which a coin taken by the runner is switched off.
  g.run(4.0);
  EXPECT_EQ(global::coins(), 0);
  EXPECT_EQ(global::levelCollectedCoins(), 0);
  EXPECT_EQ(g.haptics().count(HapticKind::Medium), 0u);
  EXPECT_TRUE(piece.object().activeSelf()) << "it stays where it stopped";
  EXPECT_NEAR(piece.transform().localPosition().y, piece.yPos + 3.0f, 0.2f);
  // The runner can still collect it afterwards, once.
  piece.onTriggerEnter(g.volume(tag::Player));
  EXPECT_EQ(global::coins(), 10);
}

TEST(TrackCoin, WaitingItSpinsAtAHundredAndFiftyDegreesASecond) {
  Loaded l(R"({"kind": "Coin", "position": [20, 0, 0]})");
  coin& piece = part<coin>(l.g, "Coin");
  const eng::quat before = piece.transform().localRotation();
  l.g.frames(6);  // 0.1 s: 15 degrees
  // Multiplying by the inverse of the earlier rotation leaves just the turn made in between,
  // whatever angle the coin started at: 150 * 6 / 60 = 15 degrees.
  const eng::quat turned = piece.transform().localRotation() * glm::inverse(before);
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 15.0f, 0.05f);
}

TEST(TrackPlus, ItsMaterialsFollowTheHairColourName) {
  namespace pal = models::palette;
  const struct {
    const char* color;
    eng::vec4 side;
  } cases[] = {{"", pal::kHairBlue},        {"blue", pal::kHairBlue},     {"pink", pal::kHairPink},
               {"green", pal::kHairGreen},  {"blonde", pal::kHairBlonde}, {"default", pal::kHairBlonde}};
  Loaded l(R"({"kind": "Plus", "position": [20, 0, 0]})");
  plus& pickup = part<plus>(l.g, "Plus");
  for (const auto& c : cases) {
    // One pickup takes the names in turn, so pink, green and blonde have to replace the colour of
    // the row before, on the mesh and on the particles alike.
    pickup.setColor(c.color);
    EXPECT_EQ(pickup.mesh.get()->material().color, c.side) << c.color;
    EXPECT_EQ(pickup.psRenderer.get()->material().tint, c.side) << c.color;
  }
}

TEST(TrackPlus, RepaintsWhenTheRunnersHairChangesColour) {
  Loaded l(R"({"kind": "Plus", "position": [20, 0, 0]})");
  auto& g = l.g;
  plus& pickup = part<plus>(g, "Plus");
  EXPECT_EQ(pickup.prevColor, g.runner().hairColor);
  // The pickup is not told about the change. It compares the runner's colour with prevColor when
  // it updates, so a frame has to pass before it repaints.
  g.runner().paintHair("green");
  g.frame();
  EXPECT_EQ(pickup.prevColor, "green");
  EXPECT_EQ(pickup.mesh.get()->material().color, models::palette::kHairGreen);
}

TEST(TrackPlus, TakenByTheRunnerItSwitchesOffButItsEffectPlaysInPlace) {
  Loaded l(R"({"kind": "Plus", "position": [20, 0, 0]})");
  auto& g = l.g;
  plus& pickup = part<plus>(g, "Plus");
  const float hair = g.runner().targetHairScale;
  eng::Collider& trigger = *pickup.collectCollider.get();
  // Goes through the runner's own trigger handling, since it is her hair that has to grow, by 0.2.
  g.runner().triggerEnter(trigger);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_FALSE(pickup.mesh.get()->enabled());
  EXPECT_TRUE(pickup.collectFX.get()->isPlaying());
  // Collider and mesh go off one by one while the object stays active, as switching off the object
  // would hide what hangs under it too.
  EXPECT_TRUE(pickup.object().activeSelf());
  EXPECT_NEAR(g.runner().targetHairScale, hair + 0.2f, 1e-5f);
}

TEST(TrackRing, OnlyTheRunnersFirstPassBurstsIt) {
  Loaded l(R"({"kind": "Ring", "position": [20, 0, 0]})");
  auto& g = l.g;
  ring& r = part<ring>(g, "Ring");
  // Taken before the touch: a Ref reads as null once its object is destroyed, which a plain
  // pointer could not show.
  const eng::Ref<eng::Object> self = r.object().ref();
  eng::ParticleSystem* fx = r.fx.get();
  r.onTriggerEnter(g.volume(tag::Bot));
  // A rival leaves the state alone, so the runner's pass afterwards still counts as the first.
  EXPECT_EQ(r.state, "static");
  r.onTriggerEnter(g.volume(tag::Player));
  EXPECT_EQ(r.state, "active");
  r.onTriggerEnter(g.volume(tag::Player));
  EXPECT_EQ(g.haptics().count(HapticKind::Heavy), 1u);
  EXPECT_EQ(self.get(), nullptr) << "the ring is destroyed";
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->isPlaying());
  // Without a parent, the effect is not destroyed along with the ring.
  EXPECT_EQ(fx->object().parentObject(), nullptr) << "its burst outlives it at the top of the scene";
  const eng::Ref<eng::Object> burst = fx->object().ref();
  g.run(3.0);
  EXPECT_EQ(burst.get(), nullptr) << "and goes once it has played out";
}
