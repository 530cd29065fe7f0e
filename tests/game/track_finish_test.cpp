/*
 * Checks the end of a level: the meter's marks, the sectors that set the coin multiplier, and the
 * tower where held touches let the hair down until the win. Most tests call onTriggerEnter
 * directly with a tagged volume instead of running the girl there, then feed touches and step
 * frames. The tower counts only held time, so the expected moments are given in seconds of holding
 * at 60 frames a second. Game status and the multiplier are global state, which is how a tower or
 * sector reports its result.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/world_text.h"
#include "game/core/names.h"
#include "game/track/finishMeter.h"
#include "game/track/finishMeterItem.h"
#include "game/track/finishSector.h"
#include "game/track/finishTower.h"
#include "tests/game/track_fixture.h"

using track::Loaded;
using track::part;

namespace {

// The descent's phase runs from 0 to this value, where the win comes.
constexpr float kPi = 3.1415927f;

finishTower& towerOf(testgame::Game& g) { return part<finishTower>(g, "FinishTower"); }

// The frames of held time until `done`, holding `on` frames and lifting `off` frames in turn.
template <class F>
int holdUntil(testgame::Game& g, F done, int on, int off, int limit = 600) {
  // Only frames with the finger down are counted, not the lifted ones. The limit is tested between
  // presses, so a long press can overrun it, and it ends the loop if the goal is never reached.
  // With 600 on and 0 off the whole wait is a single press.
  int held = 0;
  while (!done() && held < limit) {
    g.input().touchDown(0, {540, 900});
    for (int i = 0; i < on && !done(); ++i, ++held) g.frame();
    g.input().touchUp(0, {540, 900});
    for (int i = 0; i < off; ++i) g.frame();
  }
  // The last touch has only just been lifted, so one more frame lets the game take that in before
  // the caller looks.
  g.frame();
  return held;
}

// The runner arrives at the tower with hair `hair`.
void arriveWithHair(testgame::Game& g, float hair) {
  // Current and target length are set together, so the hair has nothing left to grow or shrink
  // towards. The frame that follows passes the length on to the tower, which must have it before
  // the entry.
  g.runner().hairScale = g.runner().targetHairScale = hair;
  g.frame();
  towerOf(g).onTriggerEnter(g.volume(tag::Player));
}

}  // namespace

TEST(TrackFinishMeter, BuildsItsNineteenNineMarksInOneGo) {
  Loaded l(R"({"kind": "FinishMeter", "position": [20, 0, 0]})");
  finishMeter& meter = part<finishMeter>(l.g, "FinishMeter");
  // Marks are numbered from 1 so that an index matches its multiplier step; slot 0 stays empty.
  EXPECT_EQ(meter.items[0].get(), nullptr);
  std::vector<eng::Object*> tagged;
  l.g.scene().findAllWithTag(tag::FinishMeter, tagged);
  EXPECT_EQ(tagged.size(), 199u);
  for (int k = 1; k <= 199; ++k) {
    eng::Object* mark = meter.items[static_cast<std::size_t>(k)].get();
    ASSERT_NE(mark, nullptr) << k;
    EXPECT_EQ(mark->tag(), tag::FinishMeter);
    EXPECT_EQ(mark->parentObject(), &meter.object());
    // The meter is scaled down: 70 local units make one world unit. Mark 1 of a meter at x = 20
    // therefore stands at 21 and mark 199 at 219, while the marks themselves keep full size.
    EXPECT_NEAR(mark->transform().localPosition().x, 70.0f * static_cast<float>(k), 1e-3f);
    EXPECT_TRUE(eng::approxEqual(mark->transform().lossyScale(), eng::vec3(1.0f))) << "full size in the world";
    auto* item = mark->getComponent<finishMeterItem>();
    // x1.1 ... x20.9, whole ones without a decimal part; never a float's stray last digit.
    std::string expected = "x" + std::to_string((10 + k) / 10);
    // Whole-number arithmetic in tenths: k = 1 gives 11, so x1.1; k = 10 gives 20, so x2 with no
    // decimal part; k = 199 gives 209, so x20.9.
    if ((10 + k) % 10 != 0) expected += "." + std::to_string((10 + k) % 10);
    EXPECT_EQ(item->itemText.get()->text(), expected);
    const eng::Material& colour = k % 2 == 1 ? item->color2 : item->color1;
    EXPECT_EQ(item->colorBlock.get()->material(), colour) << k;
  }
  // Marks stand a unit apart along the track, the first one ahead of the meter.
  EXPECT_NEAR(meter.items[1].get()->transform().position().x, 21.0f, 1e-4f);
  EXPECT_NEAR(meter.items[199].get()->transform().position().x, 219.0f, 1e-3f);
}

TEST(TrackFinishMeter, AMarkTheRunnerEntersTurnsGoldWithALightPulse) {
  Loaded l(R"({"kind": "FinishMeter", "position": [20, 0, 0]})");
  auto& g = l.g;
  finishMeterItem& mark = *part<finishMeter>(g, "FinishMeter").items[4].get()->getComponent<finishMeterItem>();
  const eng::Material before = mark.colorBlock.get()->material();
  mark.onTriggerEnter(g.volume(tag::Bot));
  mark.onTriggerEnter(g.volume(tag::HairTarget));
  EXPECT_EQ(mark.colorBlock.get()->material(), before);
  mark.onTriggerEnter(g.volume(tag::Player));
  mark.onTriggerEnter(g.volume(tag::Player));
  EXPECT_EQ(mark.colorBlock.get()->material(), mark.color3);
  // Two entries give two pulses: the mark does not remember that it has already turned gold.
  EXPECT_EQ(g.haptics().count(eng::HapticKind::Light), 2u);
  mark.setColor(7);
  EXPECT_EQ(mark.colorBlock.get()->material(), mark.color3) << "an unknown colour changes nothing";
}

TEST(TrackFinishSector, TheSectorBrokenLastSetsTheMultiplier) {
  const struct {
    std::vector<int> order;  // indices into the sectors x3, x2, x1.5
    float multiplier;
  } cases[] = {{{0, 1}, 2.0f}, {{1, 0}, 3.0f}, {{2}, 1.5f}, {{0, 1, 0}, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("sectors broken in the order " + testing::PrintToString(c.order));
    Loaded l(R"({"kind": "FinishSector", "position": [20, 0, 4], "Multiplicator": 3},
                {"kind": "FinishSector", "position": [20, 2.2, 4], "Multiplicator": 2},
                {"kind": "FinishSector", "position": [20, 4.4, 4], "Multiplicator": 1.5})");
    auto& g = l.g;
    std::vector<finishSector*> sectors;
    g.scene().findComponents(sectors);
    ASSERT_EQ(sectors.size(), 3u);
    EXPECT_EQ(global::coinMultiplicator(), 0.0f) << "the level starts without a multiplier";
    eng::Collider& tip = g.volume(tag::HairTarget);
    for (int i : c.order) sectors[static_cast<std::size_t>(i)]->onTriggerEnter(tip);
    EXPECT_EQ(global::coinMultiplicator(), c.multiplier);
  }
}

TEST(TrackFinishSector, OnlyTheHairTipBreaksItAndThePiecesFly) {
  Loaded l(R"({"kind": "FinishSector", "position": [20, 0, 4], "Multiplicator": 4})");
  auto& g = l.g;
  finishSector& s = part<finishSector>(g, "FinishSector");
  for (const char* tag : {"Player", "Bot", "Untagged"}) s.onTriggerEnter(g.volume(tag));
  EXPECT_TRUE(s.isActive);
  EXPECT_EQ(global::coinMultiplicator(), 0.0f);
  s.onTriggerEnter(g.volume(tag::HairTarget));
  EXPECT_FALSE(s.isActive);
  EXPECT_FALSE(s.wholeObject.get()->activeSelf());
  EXPECT_TRUE(s.brokenObject.get()->activeSelf());
  EXPECT_EQ(g.haptics().count(eng::HapticKind::Heavy), 1u);
  g.frames(2);
  ASSERT_EQ(s.brokenParts.size(), 6u);
  for (const auto& piece : s.brokenParts) {
    EXPECT_GT(piece.get()->object().getComponent<eng::Rigidbody>()->velocity().y, 1.0f) << "thrown upward";
  }
}

TEST(TrackFinishTower, BeforeArrivalItsHairFollowsTheRunnersAndOnlyHerArrivalCounts) {
  Loaded l("");
  auto& g = l.g;
  finishTower& t = towerOf(g);
  EXPECT_FALSE(t.girl.get()->activeSelf());
  EXPECT_FALSE(t.prince.get()->activeSelf());
  g.runner().hairScale = g.runner().targetHairScale = 1.7f;
  g.frame();
  EXPECT_EQ(t.hairLeft.get()->transform().localScale(), eng::vec3(g.runner().hairScale));
  EXPECT_EQ(t.hairRight.get()->transform().localScale(), eng::vec3(g.runner().hairScale));
  for (const char* tag : {"Bot", "HairTarget"}) t.onTriggerEnter(g.volume(tag));
  EXPECT_FALSE(t.isActive);
  t.onTriggerEnter(g.volume(tag::Player));
  EXPECT_TRUE(t.isActive);
  EXPECT_FALSE(g.scene().findIncludingInactive("PlayerPivot")->activeSelf()) << "the running girl is replaced";
  EXPECT_TRUE(t.girl.get()->activeSelf());
  EXPECT_TRUE(t.prince.get()->activeSelf());
  EXPECT_TRUE(g.scene().findIncludingInactive("FinishTutor")->activeSelf());
  const float target = t.hairScaleTarget;
  // A value the tower would not hold by itself this early, so a second entry that restarted the
  // timer would show.
  t.finishTimer = 5.0f;
  t.onTriggerEnter(g.volume(tag::Player));  // a second entry changes nothing
  EXPECT_EQ(t.finishTimer, 5.0f);
  EXPECT_EQ(t.hairScaleTarget, target);
}

TEST(TrackFinishTower, TheHairComesDownByTheLengthSheArrivedWith) {
  const struct {
    float hair, target;
  } cases[] = {{0.3f, 0.105f}, {2.0f, 0.7f}, {2.9f, 1.0f}, {4.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "arrived with hair " << c.hair);
    Loaded l("");
    auto& g = l.g;
    finishTower& t = towerOf(g);
    arriveWithHair(g, c.hair);
    EXPECT_NEAR(t.hairScaleTarget, c.target, 1e-6f);
    holdUntil(g, [&] { return global::gameStatus() == status::win; }, 600, 0);
    // A full target lowers the hair by 22 units, so hair of 2.0 comes down 15.4. The stored height
    // and the hair's actual position must agree on it.
    EXPECT_NEAR(t.startHairY - t.hairY, 22.0f * c.target, 1e-3f);
    EXPECT_NEAR(t.startHairY - t.hairParent.get()->transform().position().y, 22.0f * c.target, 1e-3f);
  }
}

TEST(TrackFinishTower, HeldTimeDrivesGrowthDescentAndTheWin) {
  Loaded l("");
  auto& g = l.g;
  finishTower& t = towerOf(g);
  arriveWithHair(g, 1.0f);
  g.input().touchDown(0, {540, 900});
  int frames = 0;
  while (global::gameStatus() != status::win && frames < 600) {
    g.frame();
    ++frames;
    const float held = static_cast<float>(frames) / 60.0f;
    // The first frames after each threshold, up to 0.05 s, are left unjudged, so rounding in the
    // summed frame times cannot fail the test.
    if (held < 0.7f) {
      EXPECT_EQ(t.hairScale, 1.0f) << "no growth before 0.7 s, at " << held;
    } else if (held > 0.75f) {
      EXPECT_GT(t.hairScale, 1.0f) << held;
    }
    if (held < 0.9f) {
      EXPECT_EQ(t.tailYPos, 0.0f) << "no descent before 0.9 s, at " << held;
    } else if (held > 0.95f) {
      EXPECT_GT(t.tailYPos, 0.0f) << held;
    }
  }
  // The phase starts at 0.9 s and advances 1.4 a second, so it needs about 2.24 s to reach pi: the
  // win comes after about 3.14 s of holding, or 189 frames, give or take three.
  EXPECT_NEAR(frames / 60.0, 0.9 + kPi / 1.4, 3.0 / 60.0);
  EXPECT_GE(t.tailYPos, kPi);
  EXPECT_NEAR(t.hairScale, 11.0f, 0.05f);
  EXPECT_NEAR(part<eng::Camera>(g, "Main Camera").fieldOfView, 60.0f, 0.01f) << "the end shot's narrower lens";
  // Won: holding on calls the win no more.
  g.frames(30);
  // The win screen is called with a delay and is still pending here. If holding on kept asking for
  // it, the call would be pending again after the two seconds below.
  EXPECT_EQ(g.hud().isInvoking("showWin"), true);
  g.run(2.0);
  EXPECT_FALSE(g.hud().isInvoking("showWin")) << "the win screen was asked for once";
}

TEST(TrackFinishTower, BriefTapsAddUpToTheSameHeldTime) {
  Loaded l("");
  auto& g = l.g;
  finishTower& t = towerOf(g);
  t.onTriggerEnter(g.volume(tag::Player));
  const double start = g.now();
  float phase = -1.0f;
  int frozen = 0;
  int held = 0;
  // Hold for a tenth of a second, lift for a tenth, until the win.
  while (global::gameStatus() != status::win && held < 600) {
    g.input().touchDown(0, {540, 900});
    for (int i = 0; i < 6 && global::gameStatus() != status::win; ++i, ++held) g.frame();
    g.input().touchUp(0, {540, 900});
    g.frame();  // the lifting frame still counts the touch
    ++held;
    phase = t.tailYPos;
    for (int i = 0; i < 5; ++i) g.frame();
    frozen += t.tailYPos == phase ? 1 : 0;
  }
  // Each round holds for seven counted frames, the lifting one included, and idles for five. The
  // 189 or so frames needed thus take about 27 rounds.
  EXPECT_NEAR(held / 60.0, 0.9 + kPi / 1.4, 4.0 / 60.0);
  // About 27 rounds of 12 frames last some 5.4 s, against a bound of about 5.0 s.
  EXPECT_GT(g.now() - start, 1.6 * (0.9 + kPi / 1.4)) << "the gaps took time but added none";
  EXPECT_GT(frozen, 20) << "nothing advances while the finger is off";
}

TEST(TrackFinishTower, TheHintReturnsASecondAfterTheFingerLiftsUntilTheWin) {
  Loaded l("");
  auto& g = l.g;
  finishTower& t = towerOf(g);
  eng::Object& hint = *g.scene().findIncludingInactive("FinishTutor");
  t.onTriggerEnter(g.volume(tag::Player));
  // Stops shortly before the win at about 3.14 s, so the hint still has a reason to return.
  holdUntil(g, [&] { return t.finishTimer > 3.0f; }, 600, 0);
  EXPECT_FALSE(hint.activeSelf());
  // The two waits sit on either side of the one-second delay: 0.9 s is too short even with the
  // extra frame from the helper, and 0.2 s more is enough.
  g.run(0.9);
  EXPECT_FALSE(hint.activeSelf());
  g.run(0.2);
  EXPECT_TRUE(hint.activeSelf());
  holdUntil(g, [&] { return global::gameStatus() == status::win; }, 600, 0);
  EXPECT_FALSE(hint.activeSelf());
  // Twice the delay after which the hint would have come back before the win.
  g.run(2.0);
  EXPECT_FALSE(hint.activeSelf()) << "after the win it stays away";
}

TEST(TrackFinishTower, PaintGivesEveryHairElementTheMaterial) {
  Loaded l("");
  auto& g = l.g;
  finishTower& t = towerOf(g);
  // Makes sure the loop below has elements to check; over an empty list it would pass without
  // testing anything.
  ASSERT_GT(t.hairElements.size(), 20u);
  g.runner().paintHair("green");
  for (const auto& r : t.hairElements) EXPECT_EQ(r.get()->material(), g.runner().hairGreen);
}

// Taps and short holds do not finish the level; after each one the hint
// comes back once the finger has been up for a second, every time.
TEST(TrackFinishTower, TheHintComesBackAfterEveryTapAndShortHold) {
  Loaded l("");
  auto& g = l.g;
  finishTower& t = towerOf(g);
  eng::Object& hint = *g.scene().findIncludingInactive("FinishTutor");
  t.onTriggerEnter(g.volume("Player"));
  g.frame();
  ASSERT_TRUE(hint.activeSelf());
  const struct {
    const char* what;
    // With the lifting frames the five presses hold for 40 frames, about 0.67 s. Held time adds up
    // across presses, so the total has to stay well under the 3.14 s that would win.
    int heldFrames;
  } presses[] = {{"tap", 1}, {"short hold", 12}, {"tap", 1}, {"short hold", 20}, {"tap", 1}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.what);
    g.input().touchDown(0, {540, 900});
    g.frames(press.heldFrames);
    EXPECT_FALSE(hint.activeSelf()) << "hidden while the finger is down";
    g.input().touchUp(0, {540, 900});
    g.frame();  // the lifting frame still counts the touch
    g.run(0.9);
    EXPECT_FALSE(hint.activeSelf()) << "not yet: the finger has been up under a second";
    g.run(0.2);
    EXPECT_TRUE(hint.activeSelf()) << "back a second after the finger lifted";
  }
  EXPECT_FALSE(global::gameStatus() == status::win);
}
