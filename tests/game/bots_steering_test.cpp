/*
 * Checks how a rival wanders sideways, how fast it runs, and how its animation and restart behave.
 * startPlay draws the speed factor and starts a chain of timed picks of strafeTarget; frames then
 * bring strafe toward that target, with the yaw following the distance left. Dying or reaching the
 * final point ends the chain, while restart leaves factor and target as they are. Tests that need
 * a fixed target therefore cancel the chain or set the target again before a frame.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/core/names.h"
#include "tests/game/bots_fixture.h"

using testbots::kFrame;
using testbots::Rival;

namespace {

// The times at which the sideways target changed during `seconds`.
std::vector<double> retargetTimes(Rival& r, double seconds) {
  // Changes are seen by comparing the target after a frame, so a time is exact to one frame and
  // two picks within the same frame would count as one.
  std::vector<double> times;
  float last = r.b->strafeTarget;
  const double end = r.now() + seconds;
  while (r.now() < end) {
    r.frame();
    if (r.b->strafeTarget != last) {
      times.push_back(r.now());
      last = r.b->strafeTarget;
    }
  }
  return times;
}

}  // namespace

TEST(BotSteering, TargetsStayInRangeAndFollowEachOtherAfterOneTwoOrThreeSeconds) {
  Rival r;
  r.b->startPlay();
  std::map<int, int> gaps;  // whole seconds between re-picks -> count
  float lo = 0.0f, hi = 0.0f;
  float last = r.b->strafeTarget;
  double lastTime = r.now();
  // At 2 s on average, 120 s give about 60 picks, some 20 for each gap length, so more than 5 of
  // each is a loose bound.
  const double end = r.now() + 120.0;
  while (r.now() < end) {
    r.frame();
    const float t = r.b->strafeTarget;
    if (t == last) continue;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
    const double gap = r.now() - lastTime;
    const int whole = static_cast<int>(std::lround(gap));
    // Both ends of a gap are read at frame ends, so it can be off by about a frame from a whole
    // second.
    EXPECT_NEAR(gap, whole, 1.5 * kFrame);
    gaps[whole] += 1;
    last = t;
    lastTime = r.now();
  }
  EXPECT_GE(lo, -1.2f);
  EXPECT_LE(hi, 1.2f);
  EXPECT_LT(lo, -0.6f);  // the whole range is used
  EXPECT_GT(hi, 0.6f);
  EXPECT_GT(gaps[1], 5);
  EXPECT_GT(gaps[2], 5);
  EXPECT_GT(gaps[3], 5);
  EXPECT_EQ(gaps.size(), 3u) << "only 1, 2 and 3 s apart";
}

TEST(BotSteering, SpeedFactorIsDrawnOncePerStartOfARun) {
  Rival r;
  r.b->startPlay();
  const float first = r.b->speedShift;
  EXPECT_GE(first, 1.1f);
  EXPECT_LE(first, 1.9f);
  r.run(5.0);
  r.b->restart();
  r.run(1.0);
  EXPECT_EQ(r.b->speedShift, first) << "restart keeps the factor";
  std::vector<float> drawn{first};
  for (int i = 0; i < 20; ++i) {
    r.b->startPlay();
    EXPECT_GE(r.b->speedShift, 1.1f);
    EXPECT_LE(r.b->speedShift, 1.9f);
    drawn.push_back(r.b->speedShift);
  }
  // Sorting comes first because unique only finds equal neighbours; none of the 21 factors may
  // repeat.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end()) << "a new factor each start";
}

TEST(BotSteering, EachStartOfARunAddsARepickSequence) {
  Rival once;
  once.b->startPlay();
  const auto single = retargetTimes(once, 200.0);
  // Half a second apart, so the two sequences never pick in the same frame.
  Rival twice(0.0f, 7);
  twice.b->startPlay();
  twice.run(0.5);
  // A second start leaves the first chain running. Over 200 s one chain makes about 100 picks and
  // two about 200, hence a ratio near 2 with room for chance.
  twice.b->startPlay();
  const auto doubled = retargetTimes(twice, 200.0);
  // One sequence re-picks every 2 s on average.
  EXPECT_NEAR(static_cast<double>(single.size()), 100.0, 25.0);
  const double ratio = static_cast<double>(doubled.size()) / static_cast<double>(single.size());
  EXPECT_GT(ratio, 1.6);
  EXPECT_LT(ratio, 2.4);
}

TEST(BotSteering, DieAndTheFinalPointStopTheRepicking) {
  for (const char* how : {"die", "finish"}) {
    SCOPED_TRACE(how);
    Rival r(how == std::string("finish") ? 3.0f : 0.0f);
    r.b->startPlay();
    // Two starts leave two chains pending, so the stop has to cancel both of them.
    r.b->startPlay();
    if (how == std::string("die")) {
      r.b->triggerEnter(r.volume(tag::Die));
    } else {
      ASSERT_TRUE(r.runUntil([&] { return r.b->playerState == state::stop; }, 10.0));
    }
    EXPECT_FALSE(r.b->isInvoking("changeStrafeTarget"));
    const float target = r.b->strafeTarget;
    const float x = r.x();
    // The longest gap is 3 s, so a chain that survived would pick again well within 8 s.
    r.run(8.0);
    EXPECT_EQ(r.b->strafeTarget, target);
    EXPECT_NEAR(r.x(), x, 0.05f) << "it stands";
  }
}

TEST(BotSteering, WalkingTurnsTowardTheTargetAndRunsWithItsHairAndFactor) {
  Rival r;
  r.b->startPlay();
  // Without this a timed pick could replace the target set on the next line.
  r.b->cancelInvoke("changeStrafeTarget");
  r.b->strafeTarget = 1.0f;
  r.b->speedShift = 1.5f;
  const float x0 = r.x();
  r.frame();
  EXPECT_GT(r.b->strafeAngle, 0.0f) << "a positive yaw toward a target on her right";
  // The yaw is 40 degrees per unit still to go: 40 with a whole unit left, 0 on arrival. It uses
  // the strafe already updated in this frame.
  EXPECT_FLOAT_EQ(r.b->strafeAngle, 40.0f * (1.0f - r.b->strafe));
  r.run(1.0 - kFrame);
  // The 0.1 is the hair length, so longer hair runs faster. This gives 0.925 * 1.15 = 1.06375, and
  // 2.5 * 1.06375 * 1.5 is about 3.99 units in the one second, counting the frame already run.
  const float speed = (0.9f + 0.25f * 0.1f) * 1.15f;
  EXPECT_NEAR(r.x() - x0, 2.5f * speed * 1.5f * 1.0f, 0.02f);
  EXPECT_NEAR(r.animatorSpeed(), speed * 1.5f, 1e-5f);
  r.run(4.0);
  EXPECT_NEAR(r.b->strafe, 1.0f, 1e-3f);
  EXPECT_NEAR(r.b->strafeAngle, 0.0f, 0.05f);
  const eng::vec3 body = r.b->playerObj.get()->transform().localPosition();
  EXPECT_NEAR(body.x, r.b->strafe, 0.02f);
  // The body's sideways axis is world -z: her right on a track along +x.
  EXPECT_LT(r.b->playerObj.get()->transform().position().z, r.b->transform().position().z - 0.9f);
}

// Steering to either edge takes her there and never past it, and a body
// pushed off the track (a chair's slide, a knock) is back on it next frame.
TEST(BotSteering, SheRunsToTheEdgeAndNeverPastIt) {
  for (float edge : {1.2f, -1.2f}) {
    SCOPED_TRACE(edge);
    Rival r;
    r.b->startPlay();
    for (int i = 0; i < 180; ++i) {
      // The chain from startPlay is still running, so the edge is set again before every frame.
      r.b->strafeTarget = edge;
      r.frame();
      ASSERT_LE(std::abs(r.b->strafe), 1.2f) << "frame " << i;
    }
    EXPECT_NEAR(r.b->strafe, edge, 0.01f);
    r.b->strafe = 4.0f * edge;
    r.frame();
    EXPECT_LE(std::abs(r.b->strafe), 1.2f) << "pushed beyond the edge";
  }
}

TEST(BotSteering, StandingStatesDoNotMoveButStillGrowPlaceAndScale) {
  for (const char* state : {"idle", "stop", "die", "chairfall"}) {
    SCOPED_TRACE(state);
    Rival r(100.0f);
    r.b->playerState = state;
    r.b->strafe = 0.5f;
    r.b->yPos = 0.25f;
    r.b->incEnter = true;
    const float x0 = r.x();
    // One second of growth at 0.5 takes the hair from 0.1 to 0.6. Strafe and height keep the
    // values set above, and the body must be placed at them even though the rival does not
    // advance.
    r.run(1.0);
    EXPECT_NEAR(r.x(), x0, 1e-4f);
    EXPECT_NEAR(r.b->hairScale, 0.6f, 0.01f);
    EXPECT_NEAR(r.b->hairLeft.get()->transform().localScale().x, r.b->hairScale, 0.01f);
    const eng::vec3 body = r.b->playerObj.get()->transform().localPosition();
    EXPECT_FLOAT_EQ(body.x, 0.5f);
    EXPECT_FLOAT_EQ(body.y, 0.25f);
    EXPECT_EQ(global::playersProgress()[1], r.b->myProgress);
  }
}

TEST(BotAnimation, TheSwitchSetsStateSpeedAndRunningState) {
  struct Case {
    const char* type;
    int state;
    bool walks;  // plays at `speed`, sets the running state, straightens the body
  };
  const Case cases[] = {{"idle", 0, true},   {"walk", 1, true},  {"twistStart", 2, false}, {"run", 3, false},
                        {"roll", 4, false},  {"win", 5, false},  {"sitdown", 6, false},    {"standup", 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Rival r;
    r.b->speed = 1.7f;
    // No animation in the table sets chairride, so finding it afterwards shows that the running
    // state was left alone. The 30 degree turn does the same for the body's rotation.
    r.b->playerState = state::chairride;
    r.b->playerObj.get()->transform().setLocalRotation(eng::euler(0, 30, 0));
    r.b->setAnimation(c.type);
    EXPECT_EQ(r.b->animationState, c.type);
    EXPECT_EQ(r.animatorState(), c.state);
    EXPECT_FLOAT_EQ(r.animatorSpeed(), c.walks ? 1.7f : 1.0f);
    EXPECT_EQ(r.b->playerState.str(), c.walks ? std::string_view(c.type) : state::chairride);
    const bool straight = eng::approxEqual(r.b->playerObj.get()->transform().localRotation(), eng::quat(1, 0, 0, 0));
    EXPECT_EQ(straight, c.walks);
  }
  Rival r;
  r.b->setAnimation("walk");
  // An unknown name is recorded in animationState, but the animator and the running state keep
  // what walk gave them.
  r.b->setAnimation("dance");
  EXPECT_EQ(r.b->animationState, "dance");
  EXPECT_EQ(r.animatorState(), 1);
  EXPECT_EQ(r.b->playerState.str(), state::walk);
}

TEST(BotLifecycle, RestartReturnsToTheStartAndPrepareIdlesOutsideAPlay) {
  Rival r(50.0f);
  r.b->startPlay();
  r.b->hairScale = 3.0f;
  r.b->incEnter = true;
  r.run(2.0);
  ASSERT_GT(r.x(), 3.0f);
  const float target = r.b->strafeTarget;
  // Restart sets walk whatever the status; it is the frames after it, run outside a play, that
  // turn walk into idle.
  global::gameStatus() = status::cover;
  r.b->restart();
  EXPECT_EQ(r.b->transform().position(), r.b->startPos);
  EXPECT_EQ(r.b->hairScale, 0.1f);
  EXPECT_FALSE(r.b->incEnter);
  EXPECT_EQ(r.b->myProgress, 0.0f);
  EXPECT_EQ(r.b->playerState.str(), state::walk);
  EXPECT_EQ(r.b->strafeTarget, target);
  r.run(0.1);
  EXPECT_EQ(r.b->playerState.str(), state::idle);
  const float x = r.x();
  r.run(1.0);
  EXPECT_NEAR(r.x(), x, 1e-4f);
  global::gameStatus() = status::play;
  r.b->startPlay();
  r.frame();
  EXPECT_EQ(r.b->playerState.str(), state::walk);
  EXPECT_GT(r.x(), x);
}

TEST(BotLifecycle, RestartAfterAFallStandsStillAtTheStart) {
  // A rival falling into a pit keeps gaining speed; it must not carry that
  // speed to the start, where it would drop through the ground.
  Rival r;
  r.b->playerState = state::die;
  r.b->transform().setPosition({0, 30, 0.6f});
  // With the floor off, the rival falls freely and gains speed. The floor returns before the
  // restart, and its top lies at y 0, so a height near 0 a second later means that the rival
  // stands on it.
  r.scene().findIncludingInactive("Floor")->setActive(false);
  r.run(5.0);
  ASSERT_LT(r.b->rb.get()->velocity().y, -40.0f);
  r.scene().findIncludingInactive("Floor")->setActive(true);
  r.b->restart();
  r.run(1.0);
  EXPECT_NEAR(r.b->transform().position().y, 0.0f, 0.05f);
}
