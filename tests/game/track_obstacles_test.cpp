/*
 * Checks how blades, saws, breakable boxes and spinning parts move and what a touch does to them.
 * Pieces come from level JSON, or for the spinner are added by hand to an empty level, in a game
 * that has already run 0.2 s. Touches are made by calling onTriggerEnter with a volume tagged as
 * runner or rival, so nobody has to run there; frames are then stepped for whatever takes time.
 * Cases that break a piece or count pulses start a new game per row, since both outlast the touch.
 */
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/core/names.h"
#include "game/track/cube.h"
#include "game/track/rotateMe.h"
#include "game/track/saw.h"
#include "game/track/scissors.h"
#include "tests/game/track_fixture.h"

using eng::HapticKind;
using track::Loaded;
using track::part;

namespace {

float zAngle(const eng::Object& o) { return eng::eulerAngles(o.transform().localRotation()).z; }

// Brings an angle into -180 to 180, so that 358 degrees and -2 degrees compare as equal.
float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

TEST(TrackScissors, BladesSnapInMirrorImageAboutTwoDegrees) {
  Loaded l(R"({"kind": "Scissors", "position": [20, 0, 0]})");
  scissors& s = part<scissors>(l.g, "Scissors");
  for (int i = 0; i < 7; ++i) {
    // Read before the frame: the blades are posed from the phase as it was, and the phase moves on
    // afterwards.
    const float phase = s.twistPos;
    l.g.frame();
    // The swing is 15 degrees to either side. At phase 0 the blades stand at -2 and 2 degrees, and
    // the two angles add up to zero at any phase.
    const float swing = 15.0f * std::sin(phase);
    EXPECT_NEAR(wrapped(zAngle(*s.part1.get())), swing - 2.0f, 1e-3f);
    EXPECT_NEAR(wrapped(zAngle(*s.part2.get())), 2.0f - swing, 1e-3f);
    EXPECT_NEAR(s.twistPos - phase, 10.0f / 60.0f, 1e-5f);
  }
}

TEST(TrackScissors, TheFirstRunnerBreaksThemAndTheTagGoesAfterATenthOfASecond) {
  const struct {
    const char* tag;
    std::size_t pulses;
  } cases[] = {{"Player", 1}, {"Bot", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Loaded l(R"({"kind": "Scissors", "position": [20, 0, 0]})");
    auto& g = l.g;
    scissors& s = part<scissors>(g, "Scissors");
    s.onTriggerEnter(g.volume(c.tag));
    s.onTriggerEnter(g.volume(tag::Player));  // broken: a later runner changes nothing
    EXPECT_FALSE(s.isActive);
    // In the rival's row the runner touches second, so a count of 0 also shows that broken
    // scissors give no late pulse.
    EXPECT_EQ(g.haptics().count(HapticKind::Heavy), c.pulses) << c.tag;
    eng::Rigidbody* blade1 = s.part1.get()->getComponent<eng::Rigidbody>();
    eng::Rigidbody* blade2 = s.part2.get()->getComponent<eng::Rigidbody>();
    // No longer kinematic, the blades are moved by the physics from here on, which the flight
    // checked below depends on.
    EXPECT_FALSE(blade1->isKinematic());
    EXPECT_FALSE(blade2->isKinematic());
    g.frames(5);  // 0.083 s
    EXPECT_EQ(s.object().tag(), tag::Scissors) << "the runner still reacts during the hit";
    // Seven frames since the touch make 0.117 s, just past the tenth of a second.
    g.frames(2);
    EXPECT_EQ(s.object().tag(), tag::Untagged);
    // The blades fly apart, the first one higher, then come down and rest on the track.
    const float y1 = s.part1.get()->transform().position().y;
    const float y2 = s.part2.get()->transform().position().y;
    g.run(4.0);
    // Four seconds later both bodies must be asleep, and lower than they were 0.117 s after the
    // hit, when they were still in the air.
    EXPECT_TRUE(blade1->sleeping() && blade2->sleeping()) << c.tag;
    EXPECT_GT(s.part1.get()->transform().position().y, -0.01f);
    EXPECT_LT(s.part1.get()->transform().position().y, y1);
    EXPECT_LT(s.part2.get()->transform().position().y, y2);
  }
}

TEST(TrackSaw, SlidesBetweenThirtyEachWayAndTurnsAfterOneFramePast) {
  Loaded l(R"({"kind": "Saw", "position": [20, 0, 0]})");
  auto& g = l.g;
  // The component sits on the object called Blade, not on one named after the piece's kind.
  saw& s = part<saw>(g, "Blade");
  // Position and speed are overwritten so that the number of turns is known. In 5 s at 40 a second
  // it covers 200: it turns after about 30, 90 and 150, and the next turn would come at about 210.
  s.pos = 0.0f;
  s.speed = -40.0f;
  float lowest = 0.0f, highest = 0.0f;
  int turns = 0;
  for (int i = 0; i < 300; ++i) {  // 5 s: about three crossings
    const float before = s.speed;
    g.frame();
    lowest = std::min(lowest, s.pos);
    highest = std::max(highest, s.pos);
    if (s.speed != before) ++turns;
    EXPECT_EQ(s.transform().localPosition(), eng::vec3(s.pos, 0, 0));
  }
  // One frame's travel, 0.667, is the furthest it may overshoot an end before it turns.
  const float step = 40.0f / 60.0f;
  EXPECT_LT(lowest, -30.0f);
  EXPECT_GT(lowest, -30.0f - step);
  EXPECT_GT(highest, 30.0f);
  EXPECT_LT(highest, 30.0f + step);
  EXPECT_EQ(turns, 3);
  // A long frame carries it far past the end; it turns in the next one.
  s.pos = 29.0f;
  s.speed = 40.0f;
  g.frame(0.3);
  // 29 + 40 * 0.3 = 41. The position is not pulled back to 30; the speed alone changes sign, so
  // the following frames bring the saw back.
  EXPECT_NEAR(s.pos, 41.0f, 1e-3f);
  EXPECT_EQ(s.speed, -40.0f);
}

TEST(TrackSaw, ItsBladeCutsLikeScissors) {
  Loaded l(R"({"kind": "Saw", "position": [20, 0, 0]})");
  saw& s = part<saw>(l.g, "Blade");
  EXPECT_EQ(s.object().tag(), tag::Scissors);
  ASSERT_NE(s.getComponent<eng::Collider>(), nullptr);
  EXPECT_TRUE(s.getComponent<eng::Collider>()->isTrigger());
}

TEST(TrackSaw, ItsBladePulsesForTheRunnerAndNotForARival) {
  for (const auto& [who, pulses] : {std::pair{tag::Bot, 0u}, std::pair{tag::Player, 1u}}) {
    SCOPED_TRACE(who);
    Loaded l(R"({"kind": "Saw", "position": [20, 0, 0]})");
    part<saw>(l.g, "Blade").onTriggerEnter(l.g.volume(who));
    EXPECT_EQ(l.g.haptics().count(HapticKind::Heavy), pulses);
  }
}

TEST(TrackCube, TheRunnerBreaksItWithAPulseAndAShakeARivalWithNeither) {
  const struct {
    const char* tag;
    std::size_t pulses;
    bool shakes;
  } cases[] = {{"Player", 1, true}, {"Bot", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Loaded l(R"({"kind": "Cube", "position": [20, 0, 0]})");
    auto& g = l.g;
    cube& box = part<cube>(g, "Cube");
    EXPECT_TRUE(box.wholeObject.get()->activeSelf());
    EXPECT_FALSE(box.brokenObject.get()->activeSelf());
    auto& tweens = *g.scene().system<eng::Tweens>();
    // Tweens may be running already, so the shake is recognised by a rise in the count and not by
    // the count itself.
    const std::size_t running = tweens.activeCount();
    box.onTriggerEnter(g.volume(c.tag));
    // A second touch, by the runner in both rows: after a rival has broken the box it must add
    // neither pulse nor shake.
    box.onTriggerEnter(g.volume(tag::Player));
    EXPECT_EQ(g.haptics().count(HapticKind::Heavy), c.pulses) << c.tag;
    EXPECT_EQ(tweens.activeCount() > running, c.shakes) << c.tag;
    EXPECT_FALSE(box.wholeObject.get()->activeSelf());
    EXPECT_TRUE(box.brokenObject.get()->activeSelf());
    // An assertion, because with an empty list the loop below would check nothing and still pass.
    ASSERT_EQ(box.brokenParts.size(), 8u);
    // The pieces tumble and come to rest on the track.
    g.run(4.0);
    for (const auto& piece : box.brokenParts) {
      eng::Rigidbody* body = piece.get()->object().getComponent<eng::Rigidbody>();
      EXPECT_TRUE(body->sleeping());
      // The lowest point of a piece may sink 0.05 into the track, but must not lie below that or
      // hang 1.0 or more above it.
      EXPECT_GT(piece.get()->bounds().min.y, -0.05f);
      EXPECT_LT(piece.get()->bounds().min.y, 1.0f);
    }
  }
}

TEST(TrackCube, TheUKeyBreaksEveryCube) {
  Loaded l(R"({"kind": "Cube", "position": [20, 0, 0]}, {"kind": "Cube", "position": [30, 0, 0]})");
  auto& g = l.g;
  std::vector<cube*> cubes;
  g.scene().findComponents(cubes);
  ASSERT_EQ(cubes.size(), 2u);
  g.input().pressKey(eng::Key::U);
  // The key has to be held during a frame, as the cubes look for it while the game updates.
  g.frame();
  g.input().releaseKey(eng::Key::U);
  for (cube* c : cubes) {
    EXPECT_FALSE(c->isActive);
    EXPECT_TRUE(c->brokenObject.get()->activeSelf());
  }
  // Breaking by key gives no pulse, unlike the runner's touch.
  EXPECT_EQ(g.haptics().count(HapticKind::Heavy), 0u);
}

TEST(TrackRotateMe, TurnsAboutItsOwnAxisOnlyInPlay) {
  const struct {
    rotateMe::axisType axis;
    float speed;
    // The turn is ten degrees a second for each unit of speed: 6 * 10 * 0.5 s = 30 degrees, and -4
    // gives -20.
    eng::vec3 expected;  // degrees after 0.5 s
  } cases[] = {{rotateMe::axisType::X, 6, {30, 0, 0}},
               {rotateMe::axisType::Y, -4, {0, -20, 0}},
               {rotateMe::axisType::Z, 0, {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(c.axis) << ", speed " << c.speed);
    Loaded l("");
    auto& g = l.g;
    eng::Object& o = g.scene().create("Spinner");
    auto& r = o.addComponent<rotateMe>();
    r.axis = c.axis;
    r.speed = c.speed;
    g.frame();
    EXPECT_EQ(o.transform().localRotation(), eng::quat(1, 0, 0, 0)) << "still on the cover";
    g.tapToStart();
    // Clears any turn made while the run was being started, so the half second is measured from
    // zero.
    o.transform().setLocalRotation(eng::quat(1, 0, 0, 0));
    g.run(0.5);
    EXPECT_TRUE(eng::approxEqual(o.transform().localRotation(), eng::euler(c.expected)))
        << static_cast<int>(c.axis) << " " << c.speed;
    // Setting the status is enough to stop the turning, and the rotation must then stay exactly as
    // it was.
    global::gameStatus() = status::win;
    const eng::quat held = o.transform().localRotation();
    g.run(0.2);
    EXPECT_EQ(o.transform().localRotation(), held);
  }
}
