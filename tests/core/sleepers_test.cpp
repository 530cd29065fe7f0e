#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A piece that stays put along x, sleeps when far and notes what it hears.
struct Piece : Component {
  std::vector<std::string>* journal;
  std::string label;
  float missed = -1.0f;  // the last onWake's seconds
  Piece(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  void start() override { sleepWhenFar(); }
  void update() override { journal->push_back(label); }
  void onWake(float seconds) override { missed = seconds; }
};

struct Track {
  std::vector<std::string> journal;  // outlives the scene
  Scene scene;
  Object& runner = scene.create("runner");

  Piece& piece(const std::string& label, float x) {
    Object& o = scene.create(label);
    o.transform().setPosition({x, 0, 0});
    return o.addComponent<Piece>(&journal, label);
  }
  // The labels updated in one frame.
  std::vector<std::string> frame() {
    journal.clear();
    scene.time().advance(kDt);
    scene.startPending();
    scene.update();
    scene.lateUpdate();
    scene.flushDestroyed();
    return journal;
  }
  void runnerAt(float x) { runner.transform().setPosition({x, 0, 0}); }
};

using Labels = std::vector<std::string>;

}  // namespace

TEST(Sleepers, OnlyPiecesWithinReachOfTheRunnerUpdate) {
  struct Row {
    float runnerX;
    Labels updated;
  };
  // Reach: 10 behind, 50 ahead; pieces at 0, 40 and 100.
  const Row rows[] = {
      {0.0f, {"near", "ahead"}}, {35.0f, {"ahead"}}, {60.0f, {"far"}}, {200.0f, {}}, {-45.0f, {"near"}}};
  Track t;
  t.scene.sleepers().setReach(10.0f, 50.0f);
  t.scene.sleepers().addWaker(t.runner.transform());
  t.piece("near", 0.0f);
  t.piece("ahead", 40.0f);
  t.piece("far", 100.0f);
  t.frame();  // the pieces start and join
  for (const Row& row : rows) {
    SCOPED_TRACE("runner at x = " + std::to_string(row.runnerX));
    t.runnerAt(row.runnerX);
    EXPECT_EQ(t.frame(), row.updated);
  }
}

TEST(Sleepers, AWokenPieceHearsTheGameTimeItMissedAndUpdatesInCreationOrder) {
  Track t;
  t.scene.sleepers().setReach(1000.0f, 50.0f);
  t.scene.sleepers().addWaker(t.runner.transform());
  Piece& first = t.piece("first", 100.0f);
  t.piece("home", 0.0f);
  Piece& last = t.piece("last", 100.0f);
  t.frame();
  for (int i = 0; i < 30; ++i) EXPECT_EQ(t.frame(), Labels{"home"});
  t.runnerAt(90.0f);
  EXPECT_EQ(t.frame(), (Labels{"first", "home", "last"}));
  // Asleep from the frame they started in to the one before this.
  EXPECT_NEAR(first.missed, 31 * kDt, 1e-4f);
  EXPECT_NEAR(last.missed, 31 * kDt, 1e-4f);
}

TEST(Sleepers, NothingSleepsWithoutAWakerOrAReach) {
  for (const bool waker : {false, true}) {
    SCOPED_TRACE(waker ? "a waker, no reach" : "a reach, no waker");
    Track t;
    if (waker) {
      t.scene.sleepers().addWaker(t.runner.transform());
    } else {
      t.scene.sleepers().setReach(1.0f, 1.0f);
    }
    t.piece("far", 5000.0f);
    t.frame();
    EXPECT_EQ(t.frame(), Labels{"far"});
  }
}

TEST(Sleepers, ADestroyedSleeperLeavesQuietly) {
  Track t;
  t.scene.sleepers().setReach(10.0f, 10.0f);
  t.scene.sleepers().addWaker(t.runner.transform());
  Piece& gone = t.piece("gone", 100.0f);
  t.piece("stays", 100.0f);
  t.frame();
  t.scene.destroy(gone.object());
  t.frame();
  EXPECT_EQ(t.scene.sleepers().count(), 1u);
  t.runnerAt(100.0f);
  EXPECT_EQ(t.frame(), Labels{"stays"});
}

// A component that comes back to life during a walk of the update list is
// visited in that walk when its place is still ahead, as if it never left.
TEST(Update, AComponentBackToLifeMidFrameUpdatesIfItsPlaceIsAhead) {
  struct Switch : Component {
    std::vector<std::string>* journal;
    std::string label;
    std::function<void()> onUpdate;
    Switch(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    void update() override {
      journal->push_back(label);
      if (onUpdate) onUpdate();
    }
  };
  std::vector<std::string> j;
  Scene s;
  Object& early = s.create("early");
  early.addComponent<Switch>(&j, "early");
  auto& middle = s.create("middle").addComponent<Switch>(&j, "middle");
  Object& late = s.create("late");
  late.addComponent<Switch>(&j, "late");
  const auto frame = [&] {
    j.clear();
    s.time().advance(kDt);
    s.startPending();
    s.update();
    s.flushDestroyed();
    return j;
  };
  frame();
  early.setActive(false);
  late.setActive(false);
  EXPECT_EQ(frame(), Labels{"middle"});
  EXPECT_EQ(frame(), Labels{"middle"});  // both left the list
  middle.onUpdate = [&] {
    early.setActive(true);
    late.setActive(true);
  };
  EXPECT_EQ(frame(), (Labels{"middle", "late"}));
  middle.onUpdate = nullptr;
  EXPECT_EQ(frame(), (Labels{"early", "middle", "late"}));
}
