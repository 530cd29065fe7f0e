/*
 * Checks how the runner's hair length, coins, popup, face and worn accessories respond to pickups,
 * gates, scissors and accessory boxes. Each test starts a run, writes the player's fields
 * directly, then calls a player method or hands a tagged volume to triggerEnter. A contact changes
 * targetHairScale at once, but the clamp at full length, the later gate steps and the scaling of
 * the hair pieces need frames to run. Tests that need a length in force straight away therefore
 * set hairScale and targetHairScale together.
 */
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/text.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using eng::HapticKind;
using testgame::Game;

namespace {

// The member order matters: p's initializer runs g for 0.3 s, taps to start and only then takes
// the runner, so g must be constructed first.
struct Started {
  Game g;
  player& p;
  Started() : p((g.run(0.3), g.tapToStart(), g.runner())) {}
};

std::string popup(Game& g) { return g.scene().find("AddedPoints")->getComponent<eng::Text>()->text(); }

}  // namespace

TEST(PlayerHair, PickupGrowsPaysAndStopsAtTheCap) {
  Started s;
  player& p = s.p;
  p.targetHairScale = 0.3f;
  p.addHair();
  EXPECT_FLOAT_EQ(p.targetHairScale, 0.5f);
  EXPECT_EQ(global::coins(), 1);
  EXPECT_EQ(global::levelCollectedCoins(), 1);
  EXPECT_EQ(s.g.haptics().count(HapticKind::Light), 1u);
  EXPECT_EQ(popup(s.g), "+1");

  p.targetHairScale = 3.9f;
  p.addHair();  // at the cap: nothing but the face
  EXPECT_EQ(p.targetHairScale, 3.9f);
  EXPECT_EQ(global::coins(), 1);

  // Just under 3.9 a pickup still adds its full 0.2, so 3.85 overshoots to 4.05 until the next
  // frame clamps it to 4.0.
  p.targetHairScale = 3.85f;
  p.addHair();
  EXPECT_FLOAT_EQ(p.targetHairScale, 4.05f);
  s.g.frame();
  EXPECT_EQ(p.targetHairScale, 4.0f);
}

TEST(PlayerHair, GrowthGatePaysEveryFifthOfASecondWhileInside) {
  Started s;
  player& p = s.p;
  eng::Collider& gate = s.g.volume(tag::Inc);
  const float before = p.targetHairScale;
  p.triggerEnter(gate);
  EXPECT_EQ(global::coins(), 1);
  s.g.run(0.61);  // steps at 0.2, 0.4, 0.6
  EXPECT_EQ(global::coins(), 4);
  // Four steps: one on entry and three from the chain, which also makes the popup's running total
  // "+4".
  EXPECT_NEAR(p.targetHairScale, before + 4 * 0.06666667f, 1e-5);
  EXPECT_EQ(popup(s.g), "+4");
  p.triggerExit(gate);
  s.g.run(0.5);
  EXPECT_EQ(global::coins(), 4);  // the chain ends at its next step

  // At full length the gate still pays a coin every step.
  p.targetHairScale = 4.0f;
  p.triggerEnter(gate);
  // One coin on entry plus steps at 0.2 and 0.4 s takes the total from 4 to 7.
  s.g.run(0.41);
  EXPECT_EQ(global::coins(), 7);
  EXPECT_EQ(p.targetHairScale, 4.0f);
}

TEST(PlayerHair, ColourGateAloneOnlyPaints) {
  Started s;
  player& p = s.p;
  const float before = p.targetHairScale;
  p.triggerEnter(s.g.volume(tag::IncPink));
  EXPECT_EQ(p.hairColor, "pink");
  EXPECT_EQ(p.targetHairScale, before);
  EXPECT_EQ(global::coins(), 0);
  EXPECT_EQ(s.g.haptics().count(HapticKind::Heavy), 1u);
  p.paintHair("pink");  // the same colour again: nothing
  p.paintHair("purple");
  EXPECT_EQ(s.g.haptics().count(HapticKind::Heavy), 1u);
}

TEST(PlayerHair, ShrinkGateStopsBelowAFifth) {
  struct Case {
    float from;
    float to;
  };
  // A step is still taken at exactly 0.2 and none below it, so 0.25 and 0.2 each lose one step.
  // From 1.0, twelve steps land almost exactly on 0.2, where float rounding decides on a
  // thirteenth; that case is checked against a range and its `to` is not read.
  for (const Case c : {Case{0.25f, 0.25f - 0.06666667f}, Case{0.2f, 0.2f - 0.06666667f}, Case{1.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "hair " << c.from);
    Started s;
    player& p = s.p;
    p.targetHairScale = c.from;
    p.triggerEnter(s.g.volume(tag::Dec));
    s.g.run(3.0);
    if (c.from == 1.0f) {
      EXPECT_LT(p.targetHairScale, 0.2f);
      EXPECT_GT(p.targetHairScale, 0.13f);
    } else {
      EXPECT_NEAR(p.targetHairScale, c.to, 1e-5) << c.from;
    }
    EXPECT_EQ(global::coins(), 0);
    // The trail plays on while she is inside, even after the chain stopped.
    EXPECT_TRUE(p.hairFxLong.get()->getComponent<eng::ParticleSystem>()->isPlaying());
  }
}

TEST(PlayerHair, CutAlwaysCostsFiveAndShowsTheBadFace) {
  Started s;
  player& p = s.p;
  eng::ParticleSystem* cutFx = p.hairFx.get()->getComponent<eng::ParticleSystem>();
  p.hairScale = p.targetHairScale = 0.1f;
  p.cutHair();  // nothing left to cut: no effect, still the popup and the face
  EXPECT_FALSE(cutFx->isPlaying());
  EXPECT_EQ(popup(s.g), "-5");
  EXPECT_EQ(p.lastSmile, "bad");

  p.hairScale = p.targetHairScale = 0.3f;
  p.triggerEnter(s.g.volume(tag::Scissors));
  EXPECT_EQ(p.targetHairScale, 0.1f);
  EXPECT_TRUE(cutFx->isPlaying());
}

TEST(PlayerHair, FacesFollowTheirRules) {
  Started s;
  player& p = s.p;
  eng::Animation* face = s.g.hud().smile.get()->getComponent<eng::Animation>();
  p.showSmile("");
  EXPECT_EQ(p.lastSmile, "");
  p.showSmile("bad");
  EXPECT_TRUE(face->isPlaying("showBadSmile"));
  // Stopping the clip lets the next isPlaying check tell a new start from the earlier one.
  face->stop();
  p.showSmile("bad");  // already bad: not again
  EXPECT_FALSE(face->isPlaying());
  p.showSmile("");
  EXPECT_TRUE(face->isPlaying("hideSmile"));
  // Hiding a bad face records "good", so a second empty call does nothing, while an explicit
  // "good" still plays.
  EXPECT_EQ(p.lastSmile, "good");
  face->stop();
  p.showSmile("");  // after a good face: nothing
  EXPECT_FALSE(face->isPlaying());
  p.showSmile("good");
  EXPECT_TRUE(face->isPlaying("showGoodSmile"));
}

TEST(PlayerHair, HairPiecesAndAccessoriesFollowTheLength) {
  struct Case {
    float h;
    float base;
    bool group2, group3;
  };
  const Case cases[] = {{0.3f, 0.85f, false, false}, {0.59f, 0.85f, false, false}, {0.6f, 1.0f, true, false},
                        {1.19f, 1.0f, true, false}, {1.2f, 1.25f, true, true},    {4.0f, 1.25f, true, true}};
  Started s;
  player& p = s.p;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hair " << c.h);
    p.hairScale = p.targetHairScale = c.h;
    s.g.frame();
    const float h = p.hairScale;
    EXPECT_FLOAT_EQ(h, c.h);
    const eng::vec3 hair = p.hairLeft.get()->transform().localScale();
    EXPECT_FLOAT_EQ(hair.x, 1.75f * h);
    // The depth has a floor: 0.3 gives 0.465, and below about 0.161 the 0.25 takes over.
    EXPECT_FLOAT_EQ(hair.z, std::max(1.55f * h, 0.25f));
    EXPECT_FLOAT_EQ(p.accessories.at(0).get()->transform().localScale().x, c.base) << h;
    // This scale falls as the hair grows, keeping its product with h at base: 1.25 / 4.0 = 0.3125
    // at full length.
    EXPECT_FLOAT_EQ(p.accessories1.at(0).get()->transform().localScale().x, c.base / h) << h;
    ASSERT_EQ(p.accessories2.size(), 2u);
    EXPECT_EQ(p.accessories2[0].get()->activeSelf(), c.group2) << h;
    EXPECT_EQ(p.accessories3[1].get()->activeSelf(), c.group3) << h;
    if (c.group2) {
      EXPECT_FLOAT_EQ(p.accessories2[0].get()->transform().localScale().x, c.base / h) << h;
    }
  }
}

TEST(PlayerHair, AccessoryBoxDrawsAgainOnceWhenItRepeats) {
  // With type 3 worn, a first draw of 3 is drawn again, so 3 comes out
  // 1 time in 16 instead of 1 in 4.
  Started s;
  player& p = s.p;
  int threes = 0, draws = 0;
  for (int i = 0; i < 800; ++i) {
    eng::Collider& box = s.g.volume(tag::AccessoriesBox);
    p.accessoriesType = 3;
    p.triggerEnter(box);
    ASSERT_GE(p.accessoriesType, 1);
    ASSERT_LE(p.accessoriesType, 4);
    EXPECT_FALSE(box.object().activeSelf());
    threes += p.accessoriesType == 3;
    ++draws;
    s.g.scene().destroy(box.object());
  }
  // About 50 threes are expected in 800 draws. The bounds of 20 and 88 leave room for chance yet
  // rule out the 200 that a single draw would give.
  EXPECT_GT(threes, draws / 40);
  EXPECT_LT(threes, draws / 9);
  EXPECT_EQ(p.lastSmile, "good");
}

TEST(PlayerHair, SwitcherShowsTheItemWornAndNoneForZero) {
  Started s;
  player& p = s.p;
  eng::Object* switcher = s.g.scene().find("AccessorySwitcher");
  ASSERT_NE(switcher, nullptr);
  // Joins the names of all active children, so two items shown together would fail the comparison
  // as well.
  const auto shown = [&] {
    std::string names;
    for (eng::Transform* c : switcher->transform().children()) {
      if (c->object().activeSelf()) names += c->object().name();
    }
    return names;
  };
  s.g.frame();
  EXPECT_EQ(shown(), "");
  p.accessoriesType = 2;
  s.g.frame();
  EXPECT_EQ(shown(), "Bow");
  p.accessoriesType = 4;
  s.g.frame();
  EXPECT_EQ(shown(), "Glasses");
}
