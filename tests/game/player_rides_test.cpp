#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using eng::HapticKind;
using testgame::Game;
using testgame::kFrame;

namespace {

struct Started {
  Game g;
  player& p;
  Started() : p((g.run(0.3), g.tapToStart(), g.runner())) {}
};

int animatorState(player& p) { return p.playerAnimator.get()->state(); }

}  // namespace

TEST(PlayerFlight, NoFlightOnShortHairButItStartsAsSoonAsHairGrows) {
  Started s;
  player& p = s.p;
  p.hairScale = p.targetHairScale = 0.1f;
  eng::Collider& zone = s.g.volume(tag::Fly);
  p.triggerEnter(zone);
  EXPECT_TRUE(p.canFly);
  s.g.frames(5);
  EXPECT_EQ(p.playerState.str(), state::walk);
  p.targetHairScale = 0.5f;
  s.g.frame();
  EXPECT_EQ(p.playerState.str(), state::twist);
  EXPECT_TRUE(p.rb.get()->isKinematic());
  EXPECT_EQ(animatorState(p), 2);
  EXPECT_EQ(p.targetTwistSpeed, 1000.0f);
}

TEST(PlayerFlight, FlightBurnsHairAndEndsWhenItIsGone) {
  // Hair at 0.3 gives a flight of about half a second.
  Started s;
  player& p = s.p;
  s.g.run(2.0);  // up to speed: the flight keeps the speed it starts with
  p.hairScale = p.targetHairScale = 0.3f;
  p.onGround = true;
  p.triggerEnter(s.g.volume(tag::Fly));
  s.g.frame();
  ASSERT_EQ(p.playerState.str(), state::twist);
  const double start = s.g.now();
  const float y0 = p.transform().position().y;
  ASSERT_TRUE(s.g.runUntil([&] { return p.playerState != state::twist; }, 3.0));
  const double flight = s.g.now() - start;
  EXPECT_GT(flight, 0.45);
  EXPECT_LT(flight, 0.75);
  EXPECT_GT(p.transform().position().y, y0 + 0.3f);  // she rose
  EXPECT_EQ(p.targetHairScale, 0.1f);
  EXPECT_FALSE(p.rb.get()->isKinematic());
  EXPECT_TRUE(p.resetPlayerAngle);
  EXPECT_EQ(p.targetTwistSpeed, 0.0f);
  EXPECT_EQ(p.playerState.str(), state::walk);
  // The slow pulse ran during the flight and stopped with it.
  const std::size_t pulses = s.g.haptics().count(HapticKind::Medium);
  EXPECT_GE(pulses, 3u);
  s.g.run(0.5);
  EXPECT_EQ(s.g.haptics().count(HapticKind::Medium), pulses);
}

TEST(PlayerFlight, LeavingTheZoneEndsTheFlight) {
  Started s;
  player& p = s.p;
  p.hairScale = p.targetHairScale = 3.0f;
  eng::Collider& zone = s.g.volume(tag::Fly);
  p.triggerEnter(zone);
  s.g.run(0.5);
  ASSERT_EQ(p.playerState.str(), state::twist);
  p.onGround = false;
  p.triggerExit(zone);
  s.g.frame();
  EXPECT_EQ(p.playerState.str(), state::walk);
  EXPECT_FALSE(p.canFly);
  EXPECT_EQ(p.animationState, "idle");  // ended in the air
  s.g.frame();
  EXPECT_EQ(p.animationState, "walk");  // the walk block picks "walk" up again
}

TEST(PlayerChair, PhasesOfARide) {
  Started s;
  player& p = s.p;
  eng::Object& chair = s.g.scene().create("Chair");
  chair.setTag(tag::Chair);
  // Out of everyone's way: the contacts are called by hand.
  chair.transform().setPosition(p.transform().position() + eng::vec3(-0.5f, -50, 0));
  auto& seat = chair.addComponent<eng::Collider>(eng::ColliderDesc{.isTrigger = true});

  p.triggerEnter(seat);
  EXPECT_EQ(p.playerState.str(), state::chairprepare);
  p.strafe = 1.0f;
  s.g.run(0.3);
  EXPECT_LT(p.strafe, 0.5f);  // she centres herself

  p.triggerExit(seat);
  EXPECT_EQ(p.playerState.str(), state::chair);
  EXPECT_EQ(chair.tag(), tag::Untagged);
  EXPECT_EQ(chair.transform().parent(), &p.transform());
  EXPECT_EQ(animatorState(p), 6);
  const double seated = s.g.now();
  ASSERT_TRUE(s.g.runUntil([&] { return p.playerState == state::chairride; }, 2.0));
  EXPECT_NEAR(s.g.now() - seated, 0.4, 1.5 * kFrame);
  EXPECT_EQ(chair.transform().parent(), &p.playerStrafePivot.get()->transform());

  for (int i = 0; i < 600; ++i) {  // ten seconds of swaying
    s.g.frame();
    ASSERT_GE(p.chairTime, 0.0f);
    ASSERT_LE(p.chairTime, 12.566371f);
  }
  EXPECT_EQ(p.chairTwistScale, 1.2f);  // no finger: the sway widens after the first half cycle

  eng::Collider& stop = s.g.volume(tag::ChairStop);
  p.triggerEnter(stop);
  EXPECT_EQ(p.playerState.str(), state::chairdrop);
  s.g.run(0.5);
  const std::size_t pulses = s.g.haptics().count(HapticKind::Medium);
  s.g.run(0.5);
  EXPECT_EQ(s.g.haptics().count(HapticKind::Medium), pulses);  // the slow pulse stopped
  global::gameStatus() = status::towerprepare;
  p.triggerExit(stop);
  EXPECT_EQ(p.playerState.str(), state::walk);
  EXPECT_EQ(global::gameStatus().str(), status::play);
  EXPECT_EQ(animatorState(p), 7);
  EXPECT_EQ(p.strafe, 0.0f);
  EXPECT_NE(chair.transform().parent(), &p.playerStrafePivot.get()->transform());
  EXPECT_TRUE(chair.transform().parent() == nullptr ||
              chair.transform().isChildOf(s.g.manager().level.get()->transform()));
}

TEST(PlayerChair, StopLinesOutsideTheRideAreIgnored) {
  Started s;
  player& p = s.p;
  eng::Collider& stop = s.g.volume(tag::ChairStop);
  p.triggerEnter(stop);
  p.triggerExit(stop);
  EXPECT_EQ(p.playerState.str(), state::walk);
}

TEST(PlayerContacts, OverlappingGroundAndFlightVolumesCountAsOne) {
  Started s;
  player& p = s.p;
  const int base = p.groundHits;
  eng::Collider& a = s.g.volume(tag::Ground);
  eng::Collider& b = s.g.volume(tag::Ground);
  p.triggerEnter(a);
  p.triggerEnter(b);
  p.triggerExit(a);
  EXPECT_TRUE(p.onGround);
  p.triggerExit(b);
  EXPECT_EQ(p.groundHits, base);
  for (int i = 0; i < base; ++i) p.triggerExit(a);
  EXPECT_FALSE(p.onGround);
  p.triggerExit(a);  // an exit without an entry
  EXPECT_EQ(p.groundHits, 0);
  EXPECT_FALSE(p.onGround);

  eng::Collider& f = s.g.volume(tag::Fly);
  p.triggerExit(f);
  EXPECT_EQ(p.flyHits, 0);
  EXPECT_FALSE(p.canFly);
}

TEST(PlayerContacts, UnknownTagsDoNothing) {
  Started s;
  player& p = s.p;
  const float hair = p.targetHairScale;
  p.triggerEnter(s.g.volume("Box"));
  p.triggerExit(s.g.volume("Box"));
  EXPECT_EQ(p.targetHairScale, hair);
  EXPECT_EQ(p.playerState.str(), state::walk);
  EXPECT_EQ(global::gameStatus().str(), status::play);
}

// On the chair a drag steers it as far at any frame rate, far enough to see
// (half a screen's drag moves it a third of a unit), and however far the
// finger goes the chair, sway and all, stays on the track.
TEST(PlayerChair, DragsSteerTheRideTheSameAtAnyFrameRateAndKeepItOnTheTrack) {
  for (const double dt : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 120.0}) {
    SCOPED_TRACE(testing::Message() << 1.0 / dt << " fps");
    Started s;
    player& p = s.p;
    p.playerState = state::chairride;
    p.chairTwistScale = 1.2f;  // the widest sway
    s.g.input().touchDown(0, {540, 300});
    s.g.frame(dt);
    const int frames = static_cast<int>(0.5 / dt + 0.5);
    for (int i = 1; i <= frames; ++i) {
      s.g.input().touchMove(0, {540.0f - 540.0f * i / frames, 300});
      s.g.frame(dt);
    }
    EXPECT_NEAR(p.chairStrafe, -0.5f, 1e-4f);
    EXPECT_LT(0.65f * p.chairStrafe, -0.3f) << "a third of a unit to the side";

    // Three swipes across the whole screen to the right, the last one held
    // through a whole sway.
    for (int swipe = 0; swipe < 3; ++swipe) {
      s.g.input().touchUp(0, {0, 300});
      s.g.frame(dt);
      s.g.input().touchDown(0, {1, 300});
      s.g.frame(dt);
      s.g.input().touchMove(0, {1080, 300});
      s.g.frame(dt);
    }
    eng::Transform& seat = p.playerStrafePivot.get()->transform();
    float widest = 0.0f;
    for (int i = 0; i < static_cast<int>(4.0 / dt); ++i) {
      s.g.frame(dt);
      widest = std::max(widest, seat.localPosition().x);
      EXPECT_LE(std::abs(seat.localPosition().x), 1.2f) << "off the track at frame " << i;
    }
    EXPECT_GT(widest, 0.95f) << "steered well to the side";
    s.g.input().touchUp(0, {1080, 300});
    s.g.run(3.0);
    EXPECT_LT(std::abs(p.chairStrafe), 0.05f) << "a free finger lets it drift back";
  }
}
