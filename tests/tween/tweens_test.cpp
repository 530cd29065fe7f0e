/*
 * Checks the life of a tween in the pool: how it advances on its clock, when its callback runs,
 * and how it ends by finishing, by a kill or with its object. A test starts tweens through the
 * fixture, steps frames by hand and then reads transforms, callback counters and the ids it was
 * given. Callbacks run inside the update, so counters change during a step, or during a completing
 * kill. The clocks matter: game time follows the time scale passed to the step, real time does
 * not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/tween/tween_fixture.h"

using namespace eng;

TEST(ScaleTo, EasesOutToTheValueAndCallsBackOnce) {
  TweenFixture f;
  Object& o = f.scene.create("visual");
  o.transform().setLocalScale(vec3(2.0f));
  int calls = 0;
  f.tweens.scaleTo(o, 1.0f, 0.3f, Clock::Game, [&] { ++calls; });
  // 9 frames, half of the 0.3 s; a linear tween from 2 to 1 would stand at 1.5 here.
  f.run(0.15f);
  const float half = o.transform().localScale().x;
  EXPECT_LT(half, 1.5f);  // past the linear midpoint: it eases out
  EXPECT_GT(half, 1.0f);
  EXPECT_EQ(calls, 0);
  // 12 more frames make 0.35 s, past the end, so the value must be exactly 1 and no longer near
  // it.
  f.run(0.2f);
  EXPECT_EQ(o.transform().localScale(), vec3(1.0f));
  EXPECT_EQ(calls, 1);
  f.run(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.tweens.activeCount(), 0u);
}

TEST(Clocks, RealTimeRunsWhilePausedAndGameTimeWaits) {
  TweenFixture f;
  Object& o = f.scene.create("o");
  std::vector<const char*> fired;
  f.tweens.delayedCall(0.1f, [&] { fired.push_back("real"); }, Clock::Real);
  f.tweens.delayedCall(0.1f, [&] { fired.push_back("game"); }, Clock::Game);
  const TweenId scale = f.tweens.scaleTo(o, 3.0f, 0.2f);  // game time
  // 30 frames at time scale 0: real time passes 0.1 s while game time stands still, which holds
  // back both the game call and the scale tween.
  f.run(0.5f, 1.0f / 60.0f, /*timeScale=*/0.0f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_STREQ(fired[0], "real");
  EXPECT_EQ(o.transform().localScale(), vec3(1.0f));
  EXPECT_TRUE(f.tweens.isActive(scale));
  // Half speed: the game call is due after 0.2 s of real frames.
  f.run(0.15f, 1.0f / 60.0f, 0.5f);
  EXPECT_EQ(fired.size(), 1u);
  // The 9 frames before gave 0.075 s of game time, short of 0.1; these 6 bring it to 0.125 s, and
  // the call fires.
  f.run(0.1f, 1.0f / 60.0f, 0.5f);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_STREQ(fired[1], "game");
}

TEST(Kill, StopsSilentlyOrCompletesWithTheEndValue) {
  TweenFixture f;
  Object& a = f.scene.create("a");
  Object& b = f.scene.create("b");
  int aDone = 0;
  int bDone = 0;
  int delayed = 0;
  const TweenId ta = f.tweens.scaleTo(a, 4.0f, 1.0f, Clock::Game, [&] { ++aDone; });
  const TweenId tb = f.tweens.punchScale(b, vec3(0.5f), 1.0f, 10, 1.0f, [&] { ++bDone; });
  const TweenId td = f.tweens.delayedCall(5.0f, [&] { ++delayed; });
  f.run(0.25f);
  const vec3 aMid = a.transform().localScale();

  f.tweens.kill(ta);
  // Completing applies the end state and runs the callback within the kill itself; no step follows
  // before the counters are read. The plain kill above does neither.
  f.tweens.kill(tb, /*complete=*/true);
  f.tweens.kill(td, /*complete=*/true);
  EXPECT_FALSE(f.tweens.isActive(ta));
  EXPECT_FALSE(f.tweens.isActive(tb));
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(b.transform().localScale(), vec3(1.0f));  // a punch completes at its start
  f.run(2.0f);
  EXPECT_EQ(a.transform().localScale(), aMid);  // left where it was
  EXPECT_EQ(aDone + bDone + delayed, 2);

  // Killing twice, killing none and a stale id after its slot is reused do nothing.
  f.tweens.kill(tb, true);
  f.tweens.kill(TweenId{});
  const TweenId reused = f.tweens.delayedCall(1.0f, [&] { ++delayed; });
  // The new call sits in the slot of the killed one, so the index alone cannot tell the two ids
  // apart. The kill with the old id must still miss the new tween.
  EXPECT_EQ(reused.index, td.index);
  f.tweens.kill(td);
  EXPECT_TRUE(f.tweens.isActive(reused));
}

TEST(Kill, KillAllEndsOnlyThatObjectsTweens) {
  TweenFixture f;
  Object& a = f.scene.create("a");
  Object& b = f.scene.create("b");
  int calls = 0;
  f.tweens.scaleTo(a, 2.0f, 1.0f, Clock::Game, [&] { ++calls; });
  f.tweens.rotateForever(a);
  f.tweens.delayedCall(a, 0.5f, [&] { ++calls; });
  const TweenId keep = f.tweens.scaleTo(b, 2.0f, 1.0f);
  // Ends the delayed call tied to the object as well as the tweens that move it. No frame has run
  // yet, so the scale must still be 1 afterwards, and no callback may fire.
  f.tweens.killAll(a);
  EXPECT_EQ(f.tweens.activeCount(), 1u);
  EXPECT_TRUE(f.tweens.isActive(keep));
  f.run(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(a.transform().localScale(), vec3(1.0f));
}

TEST(DestroyedTarget, TweenEndsWithoutTouchingOrCallingBack) {
  TweenFixture f;
  Object& o = f.scene.create("coin");
  Object& owner = f.scene.create("owner");
  int calls = 0;
  const TweenId scale = f.tweens.scaleTo(o, 0.5f, 0.3f, Clock::Game, [&] { ++calls; });
  const TweenId punch = f.tweens.punchScale(o, vec3(1.0f), 0.3f, 10, 1.0f, [&] { ++calls; });
  f.tweens.shakePosition(o, 0.3f, vec3(1.0f));
  f.tweens.rotateForever(o);
  // Tied to its owner though it moves nothing, and on the real clock: the owner's destruction must
  // cancel it before 0.2 s.
  f.tweens.delayedCall(owner, 0.2f, [&] { ++calls; }, Clock::Real);
  f.run(0.1f);
  f.scene.destroy(o);
  f.scene.destroy(owner);
  // No step has run since the destroy, so the id has to go inactive without waiting for the scene
  // to free the object.
  EXPECT_FALSE(f.tweens.isActive(scale));  // at once, before the next update
  f.tweens.kill(punch, /*complete=*/true);   // completing cannot reach a dead object
  f.run(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(f.tweens.activeCount(), 0u);
}

TEST(RotateForever, AddsOneTurnEveryPeriodOnTopOfTheStartRotation) {
  TweenFixture f;
  Object& icon = f.scene.create("icon");
  const quat start = euler(30, 0, 0);
  icon.transform().setLocalRotation(start);
  // 90 degrees a turn, so whole turns show; 2.5 turns at 30 frames a second.
  const TweenId id = f.tweens.rotateForever(icon, {0, 0, 90}, 0.5f);
  for (int i = 0; i < 38; ++i) f.step(1.0f / 30.0f);  // 1.2667 s
  const float degrees = 90.0f * (38.0f / 30.0f) / 0.5f;  // 228
  // The turn multiplies from the right, so it goes about the icon's own z axis as tilted by the
  // start rotation, not about the parent's.
  const quat expected = start * glm::angleAxis(degrees * kDeg2Rad, vec3(0, 0, 1));
  // Rotating a vector avoids comparing quaternions, where q and -q stand for the same rotation.
  // The probe lies off the turning axis, so a wrong angle moves it.
  const vec3 probe(1, 0.5f, 0);
  const vec3 got = icon.transform().localRotation() * probe;
  const vec3 want = expected * probe;
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
  EXPECT_TRUE(f.tweens.isActive(id));
  f.tweens.kill(id, /*complete=*/true);  // an endless rotation just stops
  EXPECT_FALSE(f.tweens.isActive(id));

  startLogCapture();
  // A period of zero gives no usable speed: it logs one message and returns an id that tests
  // false.
  EXPECT_FALSE(f.tweens.rotateForever(icon, {0, 0, 360}, 0.0f));
  EXPECT_EQ(capturedLog().size(), 1u);
  stopLogCapture();
}

TEST(Callbacks, MayStartAndKillTweensDuringTheUpdate) {
  TweenFixture f;
  Object& o = f.scene.create("o");
  // Due at 0.05 s, so it is still waiting when the first callback kills it in the first frame.
  TweenId other = f.tweens.delayedCall(0.05f, [] { FAIL() << "killed by the first callback"; });
  TweenId chained;
  int chainedCalls = 0;
  f.tweens.delayedCall(0.0f, [&] {
    f.tweens.kill(other);
    // Many new tweens: the pool grows while update walks it.
    for (int i = 0; i < 300; ++i) f.tweens.scaleTo(o, 2.0f, 0.0f);
    chained = f.tweens.delayedCall(0.0f, [&] { ++chainedCalls; });
  });
  // The first frame runs the outer callback alone. The 300 scales and the chained call made inside
  // it have zero length, yet finish in the second frame, which leaves the pool empty.
  f.step(1.0f / 60.0f);
  EXPECT_TRUE(f.tweens.isActive(chained));  // made during the update: waits a frame
  EXPECT_EQ(chainedCalls, 0);
  f.step(1.0f / 60.0f);
  EXPECT_EQ(chainedCalls, 1);
  EXPECT_EQ(o.transform().localScale(), vec3(2.0f));
  EXPECT_EQ(f.tweens.activeCount(), 0u);
}

TEST(BadInput, NegativeOrNanDurationsAreReportedAndFinishAtOnce) {
  TweenFixture f;
  Object& o = f.scene.create("o");
  int calls = 0;
  startLogCapture();
  f.tweens.scaleTo(o, 3.0f, -1.0f, Clock::Game, [&] { ++calls; });
  f.tweens.delayedCall(NAN, [&] { ++calls; });
  // Counted before any step, so both reports come from starting the tweens. The step then finishes
  // them as if they had no duration, with the end value and the callbacks.
  EXPECT_EQ(capturedLog().size(), 2u);
  stopLogCapture();
  f.step(1.0f / 60.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(o.transform().localScale(), vec3(3.0f));
}
