/*
 * Exercises a scene's delayed calls: a component binds names to functions, invoke schedules a name
 * after a delay, and runDelayedCalls runs what has come due. The tests queue calls on Caller
 * components, step the scene with Clock60 and compare a shared log. Each log is declared before
 * its scene, so it outlives the components that point to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace eng;

namespace {

struct Caller : Component {
  std::vector<std::string>* log;
  explicit Caller(std::vector<std::string>* l) : log(l) {
    bindCall("a", [this] { log->push_back("a@" + std::to_string(time().frameCount)); });
    bindCall("b", [this] { log->push_back("b@" + std::to_string(time().frameCount)); });
    bindCall("repeat", [this] {
      log->push_back("repeat");
      // Schedules itself from inside its own run, so one call is pending again as soon as this one
      // ends.
      invoke("repeat", 0.1f);
    });
  }
};

// Steps 0.1 s of real time per frame, so a delay of 0.3 falls due in the third. The scale is set
// before advance so that it governs that same step.
struct Clock60 {
  Scene& s;
  void frame(float timeScale = 1.0f) {
    Time& t = s.time();
    t.timeScale = timeScale;
    t.advance(0.1f);
    s.startPending();
    s.update();
    s.runDelayedCalls();
    s.flushDestroyed();
  }
};

}  // namespace

TEST(DelayedCalls, RunInDueOrderThenSchedulingOrder) {
  std::vector<std::string> log;
  Scene s;
  auto& c = s.create("o").addComponent<Caller>(&log);
  // Queued first but due last: due time outranks scheduling order, which only breaks ties.
  c.invoke("b", 0.3f);
  c.invoke("a", 0.1f);
  c.invoke("b", 0.1f);  // same due time as the "a" above: runs after it
  Clock60 clock{s};
  for (int i = 0; i < 4; ++i) clock.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "b@3"}));
}

TEST(DelayedCalls, SeveralPendingOfOneNameAndCancelRemovesAll) {
  std::vector<std::string> log;
  Scene s;
  auto& c = s.create("o").addComponent<Caller>(&log);
  c.invoke("a", 0.2f);
  c.invoke("a", 0.4f);
  c.invoke("b", 0.4f);
  EXPECT_TRUE(c.isInvoking("a"));
  c.cancelInvoke("a");
  EXPECT_FALSE(c.isInvoking("a"));
  EXPECT_TRUE(c.isInvoking("b"));
  Clock60 clock{s};
  for (int i = 0; i < 5; ++i) clock.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"b@4"}));
}

// Both components bind the same name, so a cancel that matched by name alone would leave the log
// empty.
TEST(DelayedCalls, CancelOnlyTouchesTheCallersOwnCalls) {
  std::vector<std::string> log;
  Scene s;
  auto& one = s.create("one").addComponent<Caller>(&log);
  auto& two = s.create("two").addComponent<Caller>(&log);
  one.invoke("a", 0.1f);
  two.invoke("a", 0.1f);
  one.cancelInvoke("a");
  Clock60 clock{s};
  clock.frame();
  EXPECT_EQ(log.size(), 1u);
}

TEST(DelayedCalls, GameTimeWaitsAtTimeScaleZeroRealTimeDoesNot) {
  std::vector<std::string> log;
  Scene s;
  auto& c = s.create("o").addComponent<Caller>(&log);
  c.invoke("a", 0.15f, Clock::Game);
  c.invoke("b", 0.15f, Clock::Real);
  Clock60 clock{s};
  for (int i = 0; i < 5; ++i) clock.frame(0.0f);
  // Real time reaches 0.2 in frame 2, past the 0.15 delay. Game time is still 0 after five frames,
  // so "a" needs two more at full scale and runs in frame 7.
  EXPECT_EQ(log, (std::vector<std::string>{"b@2"}));
  clock.frame(1.0f);
  clock.frame(1.0f);
  EXPECT_EQ(log.back(), "a@7");
}

TEST(DelayedCalls, RunWhileInactiveAndDieWithTheComponent) {
  std::vector<std::string> log;
  Scene s;
  Object& o = s.create("o");
  auto& c = o.addComponent<Caller>(&log);
  c.invoke("a", 0.1f);
  c.invoke("b", 0.3f);
  o.setActive(false);
  Clock60 clock{s};
  clock.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a@1"}));
  // Destroyed after 0.1 s with "b" due at 0.3: the frames that follow pass that time and the log
  // must not grow.
  s.destroy(o);
  for (int i = 0; i < 4; ++i) clock.frame();
  EXPECT_EQ(log.size(), 1u);
}

TEST(DelayedCalls, SelfRepeatingCallKeepsGoingUntilCancelled) {
  std::vector<std::string> log;
  Scene s;
  auto& c = s.create("o").addComponent<Caller>(&log);
  c.invoke("repeat", 0.0f);
  Clock60 clock{s};
  for (int i = 0; i < 3; ++i) clock.frame();
  EXPECT_EQ(log.size(), 3u);  // one per frame at 0.1 s frames; never twice in one frame
  c.cancelInvoke("repeat");
  clock.frame();
  EXPECT_EQ(log.size(), 3u);
}
