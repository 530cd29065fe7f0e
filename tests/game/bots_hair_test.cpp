/*
 * Drives a rival through its hair, flight and chair behaviour by calling the trigger handlers
 * directly with tagged volumes and reading back its public state. A trigger call changes state at
 * once, so many checks follow without a frame; easing, growth and the ride clock need simulated
 * time from run or frame. A chair leads through chairprepare, chair, chairride and chairdrop back
 * to walk, moved on by entries, exits and elapsed time.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/names.h"
#include "tests/game/bots_fixture.h"

using testbots::kFrame;
using testbots::Rival;

namespace {

bool whirling(const Rival& r) { return r.b->whirlFx.get()->getComponent<eng::ParticleSystem>()->isPlaying(); }

eng::vec4 hairTint(const Rival& r) { return r.b->hairElements.front().get()->material().color; }

}  // namespace

TEST(BotHair, LengthStaysWithinItsBoundsWhateverTheEvents) {
  struct Case {
    const char* name;
    float start;
    const char* events;  // + pickup, - cut
    float expected;
    bool cutEffect;
  };
  // A pickup adds 0.2 and a cut takes 0.48, held between 0.1 and 5. So 4.9 would reach 5.1 and is
  // capped, 0.3 would reach -0.18 and stops at 0.1, and 1.0 goes to 0.52, then 0.72. At 0.1 there
  // is nothing left to cut, so the effect does not play.
  const Case cases[] = {{"two pickups at the top", 4.9f, "++", 5.0f, false},
                        {"a cut near the bottom", 0.3f, "-", 0.1f, true},
                        {"a cut at the bottom", 0.1f, "-", 0.1f, false},
                        {"cut then pickup", 1.0f, "-+", 0.72f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rival r;
    r.b->hairScale = c.start;
    for (const char* e = c.events; *e; ++e) {
      if (*e == '+') r.b->addHair();
      if (*e == '-') r.b->cutHair();
    }
    EXPECT_NEAR(r.b->hairScale, c.expected, 1e-5f);
    EXPECT_EQ(r.b->hairFx.get()->isPlaying(), c.cutEffect);
  }
}

TEST(BotHair, GrowthGateAddsHalfAUnitASecondUpToFive) {
  Rival r;
  // Idle keeps the rival in place while growth still runs. From 0.1, two seconds at 0.5 give 1.1;
  // twelve more would give 7.1, so the exact 5.0 below shows the cap.
  r.b->playerState = state::idle;
  r.b->triggerEnter(r.volume(tag::Inc));
  r.run(2.0);
  EXPECT_NEAR(r.b->hairScale, 1.1f, 0.01f);
  r.run(12.0);
  EXPECT_EQ(r.b->hairScale, 5.0f);
  // The helper makes a new probe on each call, so this exit comes from another collider than the
  // entry: the gate is matched by its tag.
  r.b->triggerExit(r.volume(tag::Inc));
  r.b->hairScale = 1.0f;
  r.run(1.0);
  EXPECT_EQ(r.b->hairScale, 1.0f);
  // A shrink gate also ends the growth, and cuts once however long she stays.
  r.b->triggerEnter(r.volume(tag::Inc));
  r.b->triggerEnter(r.volume(tag::Dec));
  // Had growth gone on, this second would have brought 0.52 to about 1.02; a cut repeated per
  // frame would have ended at 0.1.
  r.run(1.0);
  EXPECT_NEAR(r.b->hairScale, 0.52f, 1e-5f);
}

TEST(BotHair, ColourGatesPaintOnlyAndTheDefaultAlwaysRepaints) {
  Rival r;
  EXPECT_EQ(r.b->hairColor, "");
  const float before = r.b->hairScale;
  r.b->triggerEnter(r.volume(tag::IncBlue));
  EXPECT_EQ(r.b->hairColor, "blue");
  EXPECT_EQ(hairTint(r), r.b->hairBlue.color);
  EXPECT_EQ(r.b->hairFx.get()->material().tint, r.b->hairFXBlue.tint);
  EXPECT_EQ(r.b->hairScale, before) << "colour gates give no hair";
  // Blue again: the materials are left alone.
  r.b->hairElements.front().get()->setMaterial({.color = {0, 0, 0, 1}});
  r.b->paintHair("blue");
  EXPECT_EQ(hairTint(r), eng::vec4(0, 0, 0, 1));
  for (const char* ignored : {"default", "red"}) {
    SCOPED_TRACE(ignored);
    r.b->paintHair(ignored);
    EXPECT_EQ(r.b->hairColor, "blue");
  }
  r.b->paintHair("");
  EXPECT_EQ(r.b->hairColor, "default");
  EXPECT_EQ(hairTint(r), r.b->hairDefault.color);
  r.b->hairElements.front().get()->setMaterial({.color = {0, 0, 0, 1}});
  r.b->paintHair("");
  EXPECT_EQ(hairTint(r), r.b->hairDefault.color) << "the default colour is always applied";
  EXPECT_NE(r.b->hairDefault.color, r.b->hairBlue.color);
}

TEST(BotHair, StartOfARunPaintsEveryHairPieceInTheDefaultColour) {
  Rival r;
  ASSERT_GT(r.b->hairElements.size(), 4u);
  r.b->paintHair("green");
  r.b->startPlay();
  for (const auto& element : r.b->hairElements) EXPECT_EQ(element.get()->material().color, r.b->hairDefault.color);
}

TEST(BotFlight, FliesWhateverItsHairAndWhirlsOnlyAboveHalf) {
  // The limit itself does not whirl: 0.5 is exact as a float and fails the strict comparison,
  // while 0.51 passes.
  for (float hair : {0.1f, 0.5f, 0.51f}) {
    SCOPED_TRACE(hair);
    Rival r;
    r.b->startPlay();
    r.b->hairScale = hair;
    r.b->triggerEnter(r.volume(tag::Fly));
    EXPECT_EQ(r.b->playerState.str(), state::twist);
    EXPECT_TRUE(r.b->rb.get()->isKinematic());
    EXPECT_EQ(r.animatorState(), 2);
    EXPECT_EQ(whirling(r), hair > 0.5f);
    r.b->triggerExit(r.volume(tag::Fly));
    EXPECT_EQ(r.b->playerState.str(), state::walk);
    EXPECT_FALSE(r.b->rb.get()->isKinematic());
    EXPECT_FALSE(whirling(r));
  }
}

TEST(BotFlight, SpinsUpRisesAndComesBackDown) {
  Rival r;
  r.b->startPlay();
  r.b->triggerEnter(r.volume(tag::Fly));
  const float x0 = r.x();
  r.run(1.0);
  const float flown = r.x() - x0;
  EXPECT_GT(r.b->twistSpeed, 990.0f);
  EXPECT_GT(r.b->yPos, 0.9f);
  // The hair streams back in flight: both pigtails within a degree of their
  // flight pose (the whole turn, whichever quaternion sign it lands on).
  const auto degreesApart = [](eng::quat a, eng::quat b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the factor 2. Rounding can push it just above 1, where acos gives NaN, so it is capped.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
  };
  EXPECT_LT(degreesApart(r.b->hairLeft.get()->transform().localRotation(), eng::euler(-50, 0, -80)), 1.0f);
  EXPECT_LT(degreesApart(r.b->hairRight.get()->transform().localRotation(), eng::euler(50, 0, -80)), 1.0f);
  EXPECT_GT(flown, 1.0f) << "a flight carries her on along the track";
  r.b->triggerExit(r.volume(tag::Fly));
  r.run(3.0);
  EXPECT_LT(r.b->twistSpeed, 1.0f);
  EXPECT_LT(r.b->yPos, 0.05f);
}

TEST(BotFlight, OverlappingZonesAreCountedAndAnUnmatchedExitGoesNegative) {
  Rival r;
  r.b->startPlay();
  eng::Collider& a = r.volume(tag::Fly);
  eng::Collider& b = r.volume(tag::Fly);
  r.b->triggerEnter(a);
  r.b->triggerEnter(b);
  EXPECT_EQ(r.b->flyCount, 2);
  r.frames(10);
  r.b->triggerExit(a);
  EXPECT_EQ(r.b->playerState.str(), state::twist) << "still inside the second zone";
  r.b->triggerExit(b);
  EXPECT_EQ(r.b->playerState.str(), state::walk);
  EXPECT_EQ(r.b->flyCount, 0);

  r.b->triggerExit(a);  // no matching entry
  EXPECT_EQ(r.b->flyCount, -1);
  EXPECT_EQ(r.b->playerState.str(), state::walk);
  // Flight needs a count above zero: this entry takes it from -1 to 0, the next from 0 to 1.
  r.b->triggerEnter(a);
  EXPECT_EQ(r.b->playerState.str(), state::walk) << "one more entry than usual is needed";
  r.b->triggerEnter(b);
  EXPECT_EQ(r.b->playerState.str(), state::twist);
}

TEST(BotFlight, RestartEndsAFlightWhoseZonesWentWithTheLevel) {
  Rival r;
  r.b->startPlay();
  r.b->hairScale = 1.0f;
  r.b->triggerEnter(r.volume(tag::Fly));
  r.run(0.5);
  // No exit has come for the zone, so restart itself has to clear the count. Left at 1, the next
  // zone would take it to 2 and its exit back to 1, which still counts as inside.
  r.b->restart();
  EXPECT_EQ(r.b->flyCount, 0);
  EXPECT_FALSE(r.b->rb.get()->isKinematic());
  EXPECT_FALSE(whirling(r));
  EXPECT_EQ(r.b->targetTwistSpeed, 0.0f);
  r.b->triggerEnter(r.volume(tag::Fly));
  EXPECT_EQ(r.b->playerState.str(), state::twist) << "the next zone lifts it again";
}

namespace {

// A chair piece for the rival to take: tagged, with a trigger box, off to
// the side so that only the test's own calls touch it.
eng::Object& chairPiece(Rival& r) {
  eng::Object& seat = r.scene().create("Chair");
  seat.setTag(tag::Chair);
  seat.transform().setPosition(r.b->transform().position() + eng::vec3(0, 0, 5));
  seat.addComponent<eng::Collider>(eng::ColliderDesc{.size = {0.8f, 1.2f, 0.9f}, .isTrigger = true});
  return seat;
}

// This is the raw z component of the pivot's quaternion, not an angle in degrees; the ride's
// bounds of 0.226 and 0.228 are in the same unit.
float tilt(const Rival& r) { return r.b->playerYPivot.get()->transform().localRotation().z; }

// The same turn, whichever of the two quaternion signs the easing lands on.
bool leansAs(const Rival& r, eng::quat expected, float tolerance) {
  // The dot is the cosine of half the angle apart, so a tolerance of 1e-4 allows about 1.6 degrees
  // and 1e-6 about 0.16.
  return std::abs(glm::dot(r.b->playerYPivot.get()->transform().localRotation(), expected)) > 1.0f - tolerance;
}

}  // namespace

TEST(BotChair, TakesTheSeatRidesWithoutFallingAndDropsItAtTheStop) {
  Rival r;
  r.b->startPlay();
  eng::Object& seat = chairPiece(r);
  eng::Collider& volume = *seat.getComponent<eng::Collider>();
  r.b->triggerEnter(volume);
  EXPECT_EQ(r.b->playerState.str(), state::chairprepare);
  r.run(0.5);
  // Leaving the trigger claims the seat: its tag is cleared and it hangs on the rival's root until
  // the sitting time is over, then moves to the strafe pivot, which carries the sway.
  r.b->triggerExit(volume);
  EXPECT_EQ(r.b->playerState.str(), state::chair);
  EXPECT_EQ(seat.tag(), tag::Untagged) << "no other runner takes it";
  EXPECT_EQ(r.animatorState(), 6);
  EXPECT_EQ(seat.transform().parent(), &r.b->transform());

  // Taking the seat: 0.4 s at 5 units of chair time a second.
  const double sat = r.now();
  ASSERT_TRUE(r.runUntil([&] { return r.b->playerState == state::chairride; }, 2.0));
  EXPECT_NEAR(r.now() - sat, 0.4, 2 * kFrame);
  EXPECT_EQ(seat.transform().parent(), &r.b->playerStrafePivot.get()->transform());

  // The sway alone tilts to about 0.2273, just under the fall at 0.228.
  float most = 0.0f;
  const float x0 = r.x();
  const double rideStart = r.now();
  while (r.now() < rideStart + 12.0) {
    r.frame();
    ASSERT_EQ(r.b->playerState.str(), state::chairride);
    most = std::max(most, std::abs(tilt(r)));
    ASSERT_LE(r.b->chairTime, 12.566371f);
  }
  EXPECT_GT(most, 0.226f);
  EXPECT_LT(most, 0.228f);
  // The ride goes at a fixed 4 units a second, 48 over the 12 s, whatever speed factor startPlay
  // has drawn.
  EXPECT_NEAR(r.x() - x0, 4.0f * 12.0f, 0.1f);

  // Entering the stop line: "stop" in the log and the wind-down.
  eng::Collider& stop = r.volume(tag::ChairStop);
  eng::startLogCapture();
  r.b->triggerEnter(stop);
  const auto lines = eng::capturedLog();
  eng::stopLogCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "stop");
  EXPECT_EQ(r.b->playerState.str(), state::chairdrop);
  r.run(5.0);
  EXPECT_NEAR(r.b->playerStrafePivot.get()->transform().localPosition().x, 0.0f, 0.01f) << "the sway settles";
  r.b->triggerExit(stop);
  EXPECT_EQ(r.b->playerState.str(), state::walk);
  EXPECT_EQ(r.animatorState(), 7);
  EXPECT_EQ(r.b->strafe, 0.0f);
  EXPECT_NE(seat.transform().parent(), &r.b->playerStrafePivot.get()->transform());
  EXPECT_FALSE(seat.transform().isChildOf(r.b->transform())) << "the chair stays on the track";
}

TEST(BotChair, StopLineOutsideARideChangesNothing) {
  for (const char* state : {"chairprepare", "chair", "walk"}) {
    SCOPED_TRACE(state);
    Rival r;
    r.b->playerState = state;
    eng::startLogCapture();
    r.b->triggerEnter(r.volume(tag::ChairStop));
    EXPECT_TRUE(eng::capturedLog().empty());
    eng::stopLogCapture();
    EXPECT_EQ(r.b->playerState.str(), state);
  }
}

TEST(BotChair, AFallTipsTheRiderOverOnlyDuringAPlay) {
  Rival r;
  r.b->playerYPivot.get()->transform().setLocalRotation(eng::euler(0, 90, -30));
  r.b->playerState = state::chairfall;
  // Outside a play the fall is frozen, so the pose is held to the tighter tolerance. Once the
  // status is play, the lean goes from -30 to -140 degrees and keeps its sign.
  global::gameStatus() = status::cover;
  r.run(1.0);
  EXPECT_TRUE(leansAs(r, eng::euler(0, 90, -30), 1e-6f));
  global::gameStatus() = status::play;
  const float x0 = r.x();
  r.run(2.0);
  EXPECT_TRUE(leansAs(r, eng::euler(0, 90, -140), 1e-4f)) << "tips the way it leaned";
  EXPECT_NEAR(r.x(), x0, 1e-4f);
}

TEST(BotChair, RestartDestroysAHeldChairAndStraightensThePivots) {
  Rival r;
  r.b->startPlay();
  eng::Object& seat = chairPiece(r);
  eng::Collider& volume = *seat.getComponent<eng::Collider>();
  r.b->triggerEnter(volume);
  r.b->triggerExit(volume);
  ASSERT_TRUE(r.runUntil([&] { return r.b->playerState == state::chairride; }, 2.0));
  r.run(1.0);
  r.b->restart();
  EXPECT_FALSE(r.b->chair);
  EXPECT_EQ(r.b->chairTime, 0.0f);
  EXPECT_TRUE(eng::approxEqual(r.b->playerStrafePivot.get()->transform().localRotation(), eng::quat(1, 0, 0, 0)));
  EXPECT_TRUE(eng::approxEqual(r.b->playerYPivot.get()->transform().localRotation(), eng::euler(0, 90, 0)));
  // The lookup comes after a frame, by which time a destroyed object must be gone. It includes
  // inactive objects, so a seat that was merely hidden would still be found.
  r.frame();
  EXPECT_EQ(r.scene().findIncludingInactive("Chair"), nullptr);
}
