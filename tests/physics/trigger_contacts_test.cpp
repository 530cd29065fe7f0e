#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/physics/physics_scene.h"

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// A body that code moves along x, carrying a small trigger sphere.
struct Mover {
  // Both pointers are borrowed from the scene, so a Mover must not be used after its PhysicsScene
  // is gone.
  Object* object;
  Rigidbody* body;
};

// Gravity is off so that the dynamic variant also stays on the line it is walked along. The
// journal is added here, ahead of anything a test adds later.
Mover makeMover(PhysicsScene& s, vec3 at, bool kinematic = true, bool triggerShape = true) {
  Object& o = s.solid("Mover", at, sphereShape(0.25f, triggerShape));
  o.addComponent<Journal>(&s.journal, "Mover");
  Rigidbody& rb = s.body(o, {.useGravity = false, .isKinematic = kinematic});
  return {&o, &rb};
}

// Moves before each step, so the last position has been seen by the world when this returns. It
// stops at the first x at or past toX, up to one stepX beyond it. stepX must be positive, or a
// walk that starts short of toX never ends.
void walk(PhysicsScene& s, Object& o, float toX, float stepX = 0.1f) {
  while (o.transform().position().x < toX) {
    o.transform().translate({stepX, 0, 0}, Space::World);
    s.steps(1);
  }
}

}  // namespace

// Two overlapping volumes A (x 0..4) and B (x 3..7): the runner passing
// through both hears exactly one enter and one exit of each, and leaving one
// while inside the other gives exactly that one exit.
struct MoverKind {
  // Becomes part of the test's name, so it must be unique in the suite and made of letters, digits
  // or underscores.
  const char* name;
  bool kinematic;
  // False makes the sphere solid, which leaves the volume as the only trigger of the pair; both
  // sides must still hear the calls.
  bool triggerShape;
};
class TriggerSequence : public ::testing::TestWithParam<MoverKind> {};

TEST_P(TriggerSequence, EnterAndExitOncePerVolume) {
  PhysicsScene s;
  s.volume("A", {2, 0, 0}, {4, 2, 2});
  s.volume("B", {5, 0, 0}, {4, 2, 2});
  Mover m = makeMover(s, {-1, 0, 0}, GetParam().kinematic, GetParam().triggerShape);

  // The sphere's radius is 0.25, so it meets A once x passes -0.25 and B once x passes 2.75. At
  // 3.5 it spans 3.25 to 3.75, within both.
  walk(s, *m.object, 3.5f);  // inside both
  EXPECT_EQ(s.journal, (Lines{"Mover:enter:A", "A:enter:Mover", "Mover:enter:B", "B:enter:Mover"}));
  EXPECT_EQ(s.world.triggerPairCount(), 2u);

  s.journal.clear();
  // A is left once x passes 4.25, while B holds the sphere until 7.25, so stopping at 5 gives A's
  // exit alone.
  walk(s, *m.object, 5.0f);  // left A only
  EXPECT_EQ(s.journal, (Lines{"Mover:exit:A", "A:exit:Mover"}));

  s.journal.clear();
  walk(s, *m.object, 9.0f);
  EXPECT_EQ(s.journal, (Lines{"Mover:exit:B", "B:exit:Mover"}));
  EXPECT_EQ(s.world.triggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerSequence,
                         ::testing::Values(MoverKind{"KinematicTrigger", true, true},
                                           MoverKind{"DynamicTrigger", false, true},
                                           MoverKind{"KinematicSolid", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerContacts, PairsWithoutABodyNeverReport) {
  PhysicsScene s;
  s.volume("A", {0, 0, 0}, {2, 2, 2});
  s.volume("B", {1, 0, 0}, {2, 2, 2});
  Object& wall = s.solid("Wall", {0, 0, 0}, boxShape({1, 1, 1}));
  wall.addComponent<Journal>(&s.journal, "Wall");
  // Two colliders of one body touching each other are one thing, not a pair.
  Object& runner = s.solid("Runner", {20, 0, 0}, capsuleShape(0.5f, 2));
  s.body(runner, {.useGravity = false, .isKinematic = true});
  // The position is local to the runner, so the sphere sits at x = 20 inside the runner's capsule
  // and far from A and B. The only overlap it can have is with its own body.
  Object& relay = s.solid("Relay", {0, 0, 0}, sphereShape(0.5f, true), &runner.transform());
  relay.addComponent<Journal>(&s.journal, "Relay");
  s.steps(5);
  EXPECT_TRUE(s.journal.empty());
  EXPECT_EQ(s.world.triggerPairCount(), 0u);
}

// Every way of taking one side out of the world ends the pair silently, and
// the pair starts afresh (one enter) when it comes back.
struct Removal {
  const char* name;
  std::function<void(PhysicsScene&, Object& mover, Object& volume)> remove;
  std::function<void(PhysicsScene&, Object& mover, Object& volume)> restore;  // empty: gone for good
};
class SilentEnd : public ::testing::TestWithParam<Removal> {};

TEST_P(SilentEnd, NoExitAndAFreshEnterOnReturn) {
  PhysicsScene s;
  Object& vol = s.volume("A", {0, 0, 0}, {4, 2, 2});
  Mover m = makeMover(s, {0, 0, 0});
  // The mover starts inside the volume, and the first step must report that as an enter although
  // nothing crossed a border.
  s.steps(1);
  ASSERT_EQ(s.journal, (Lines{"Mover:enter:A", "A:enter:Mover"}));
  s.journal.clear();

  GetParam().remove(s, *m.object, vol);
  // More than one step, so an exit that came late would be caught too.
  s.steps(3);
  EXPECT_TRUE(s.journal.empty());
  EXPECT_EQ(s.world.triggerPairCount(), 0u);

  // An empty std::function tests false, so the destroy cases end here. The others must give one
  // enter over three steps, not one per step.
  if (GetParam().restore) {
    GetParam().restore(s, *m.object, vol);
    s.steps(3);
    EXPECT_EQ(s.journal, (Lines{"Mover:enter:A", "A:enter:Mover"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SilentEnd,
    ::testing::Values(
        Removal{"DeactivateMover", [](auto&, Object& m, Object&) { m.setActive(false); },
                [](auto&, Object& m, Object&) { m.setActive(true); }},
        Removal{"DeactivateVolume", [](auto&, Object&, Object& v) { v.setActive(false); },
                [](auto&, Object&, Object& v) { v.setActive(true); }},
        Removal{"DisableMoverCollider", [](auto&, Object& m, Object&) { m.getComponent<Collider>()->setEnabled(false); },
                [](auto&, Object& m, Object&) { m.getComponent<Collider>()->setEnabled(true); }},
        Removal{"DisableVolumeCollider", [](auto&, Object&, Object& v) { v.getComponent<Collider>()->setEnabled(false); },
                [](auto&, Object&, Object& v) { v.getComponent<Collider>()->setEnabled(true); }},
        Removal{"DestroyMover", [](PhysicsScene& s, Object& m, Object&) { s.scene.destroy(m); }, {}},
        Removal{"DestroyVolume", [](PhysicsScene& s, Object&, Object& v) { s.scene.destroy(v); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerContacts, ChildColliderReachesItsBodysObject) {
  PhysicsScene s;
  s.volume("Gate", {5, 0, 0}, {1, 2, 2});
  // The root has a body but no collider, so what it hears can only come from the child's sphere.
  Object& root = s.scene.create("Runner");
  s.body(root, {.useGravity = false, .isKinematic = true});
  root.addComponent<Journal>(&s.journal, "root");
  Object& relay = s.solid("Relay", {0, 0, 0}, sphereShape(0.25f, true), &root.transform());
  relay.addComponent<Journal>(&s.journal, "relay");

  walk(s, root, 5.0f);
  // The collider's own object hears first, then the body's object, then the other side. Gate gets
  // one call, not two, and it names the collider's object, Relay, rather than Runner.
  EXPECT_EQ(s.journal, (Lines{"relay:enter:Gate", "root:enter:Gate", "Gate:enter:Relay"}));
  s.journal.clear();
  walk(s, root, 7.0f);
  EXPECT_EQ(s.journal, (Lines{"relay:exit:Gate", "root:exit:Gate", "Gate:exit:Relay"}));
}

TEST(TriggerContacts, ReparentingUnderABodyMakesACollidersPairsReport) {
  PhysicsScene s;
  s.volume("A", {0, 0, 0}, {2, 2, 2});
  Object& chair = s.solid("Chair", {0, 0, 0}, boxShape({1, 1, 1}, true));
  chair.addComponent<Journal>(&s.journal, "Chair");
  s.steps(2);
  EXPECT_TRUE(s.journal.empty());  // static with static

  Object& runner = s.scene.create("Runner");
  s.body(runner, {.useGravity = false, .isKinematic = true});
  runner.transform().setPosition({30, 0, 0});
  // The chair has to keep its world position: it stays at the origin inside A while its new parent
  // is at x = 30. Taking on the parent's offset would carry it away from A and no enter would
  // come.
  chair.transform().setParent(&runner.transform(), true);
  s.steps(1);
  EXPECT_EQ(s.journal, (Lines{"Chair:enter:A", "A:enter:Chair"}));
}

namespace {

// Runs `fn` on the first enter it hears.
struct OnEnter : Component {
  // Empty once it has run; calling an empty std::function would throw, hence the test before the
  // call.
  std::function<void(Collider&)> fn;
  explicit OnEnter(std::function<void(Collider&)> f) : fn(std::move(f)) {}
  void onTriggerEnter(Collider& other) override {
    // The exchange clears fn before the call, so an enter raised from within the handler cannot
    // run it again. The callable itself lives in a temporary until the call returns.
    if (fn) std::exchange(fn, nullptr)(other);
  }
};

}  // namespace

TEST(TriggerContacts, EventsOfAPartnerGoneInAnEarlierHandlerAreSkipped) {
  PhysicsScene s;
  Object& a = s.volume("A", {0, 0, 0}, {2, 2, 2});
  Object& b = s.volume("B", {0.5f, 0, 0}, {2, 2, 2});
  Object& c = s.volume("C", {-0.5f, 0, 0}, {2, 2, 2});
  // A destroys B, and deactivates C, when the mover arrives.
  a.addComponent<OnEnter>([&](Collider&) {
    // B and C overlap the mover in the same step, but the expected journal has A's calls alone, so
    // A's pair must be delivered before theirs.
    s.scene.destroy(b);
    c.setActive(false);
  });
  Mover m = makeMover(s, {10, 0, 0});
  m.object->transform().setPosition({0, 0, 0});  // into all three within one step
  s.steps(1);
  EXPECT_EQ(s.journal, (Lines{"Mover:enter:A", "A:enter:Mover"}));
  s.journal.clear();
  m.object->transform().setPosition({10, 0, 0});
  s.steps(1);
  // B and C never announced an enter, so no exit may appear for them either.
  EXPECT_EQ(s.journal, (Lines{"Mover:exit:A", "A:exit:Mover"}));
}

TEST(TriggerContacts, AMoverThatRemovesItselfIsNotHeardOfByTheVolume) {
  PhysicsScene s;
  s.volume("A", {0, 0, 0}, {2, 2, 2});
  Mover m = makeMover(s, {0, 0, 0});
  // Added after the Journal from makeMover, so the enter is written down before this handler
  // switches the mover off.
  m.object->addComponent<OnEnter>([&](Collider&) { m.object->setActive(false); });
  s.steps(2);
  // The mover heard its enter; its pair ended silently before A's turn.
  EXPECT_EQ(s.journal, (Lines{"Mover:enter:A"}));
}

// A mover in two volumes loses one, then goes itself (in the same flush or
// steps later): its last pair ends silently too, and the volume it was in
// pairs afresh with the next mover.
class LastPairEnds : public ::testing::TestWithParam<bool> {};

TEST_P(LastPairEnds, SilentlyAfterTheOtherPartnerLeft) {
  const bool sameFlush = GetParam();
  PhysicsScene s;
  Object& a = s.volume("A", {0, 0, 0}, {4, 2, 2});
  s.volume("B", {1, 0, 0}, {4, 2, 2});
  Mover m = makeMover(s, {0.5f, 0, 0});
  s.steps(1);
  ASSERT_EQ(s.world.triggerPairCount(), 2u);
  s.journal.clear();

  s.scene.destroy(a);
  if (!sameFlush) s.steps(2);
  s.scene.destroy(*m.object);
  s.steps(3);
  EXPECT_TRUE(s.journal.empty());
  EXPECT_EQ(s.world.triggerPairCount(), 0u);

  makeMover(s, {1, 0, 0});
  s.steps(1);
  EXPECT_EQ(s.journal, (Lines{"Mover:enter:B", "B:enter:Mover"}));
}

INSTANTIATE_TEST_SUITE_P(Timing, LastPairEnds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SameFlush" : "StepsApart"; });

// The sweep must find exactly the pairs that testing every pair finds.
TEST(TriggerContacts, SortAndSweepMatchesExhaustivePairs) {
  // Builds the same scene from the same seed each time, so the way pairs are searched is the only
  // difference between the two runs.
  auto run = [](bool exhaustive) {
    PhysicsScene s;
    s.world.setExhaustivePairs(exhaustive);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 100), yz(-3, 3), size(0.5f, 4);
    for (int i = 0; i < 200; ++i) {
      s.volume("V" + std::to_string(i), {x(rng), yz(rng), yz(rng)}, {size(rng), size(rng), size(rng)});
    }
    std::vector<Object*> movers;
    for (int i = 0; i < 5; ++i) {
      Object& o = s.solid("M" + std::to_string(i), {x(rng), 0, yz(rng)}, capsuleShape(0.5f, 2, i % 3, true));
      o.addComponent<Journal>(&s.journal, o.name());
      s.body(o, {.isKinematic = true});
      movers.push_back(&o);
    }
    for (int step = 0; step < 300; ++step) {
      for (std::size_t i = 0; i < movers.size(); ++i) {
        const float t = 0.02f * static_cast<float>(step);
        // Movers start 13 apart and advance 0.18 a step, wrapping at 100. The last one begins at
        // 52 and reaches 100.06 at step 267, so it jumps to 0.06, dropping old pairs and meeting
        // new ones far away in a single step.
        movers[i]->transform().setPosition({std::fmod(13.0f * i + 9.0f * t, 100.0f), 2.0f * std::sin(t + i), 0});
        movers[i]->transform().rotate({0, 3, 1});
      }
      s.steps(1);
    }
    return s.journal;
  };
  const Lines swept = run(false);
  // Two empty journals would also be equal, so this makes sure there was something to compare.
  EXPECT_GT(swept.size(), 100u);
  EXPECT_EQ(swept, run(true));
}

// Static volumes that code moves (themselves, or through a parent), switches
// off and on, or destroys, while the bodies stand still: after every step
// the world holds exactly the pairs whose boxes overlap where they are now.
TEST(TriggerContacts, MovedStaticVolumesArePairedWhereTheyAreNow) {
  PhysicsScene s;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(0, 60), yz(-2, 2), size(0.5f, 3);
  std::vector<Object*> carriers;
  for (int i = 0; i < 4; ++i) carriers.push_back(&s.scene.create("Carrier" + std::to_string(i)));
  std::vector<Object*> volumes;
  for (int i = 0; i < 60; ++i) {
    Object& v = s.volume("V" + std::to_string(i), {x(rng), yz(rng), yz(rng)}, {size(rng), size(rng), size(rng)});
    if (i % 3 == 0) v.transform().setParent(&carriers[static_cast<std::size_t>(i) % carriers.size()]->transform());
    volumes.push_back(&v);
  }
  std::vector<Collider*> movers;
  for (int i = 0; i < 6; ++i) {
    Object& o = s.solid("M" + std::to_string(i), {10.0f * i, 0, 0}, boxShape({2, 2, 2}, true));
    s.body(o, {.isKinematic = true});
    movers.push_back(o.getComponent<Collider>());
  }
  std::size_t seen = 0;
  for (int step = 0; step < 200; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const float t = 0.05f * static_cast<float>(step);
    for (std::size_t i = 0; i < carriers.size(); ++i) {
      carriers[i]->transform().setPosition({6.0f * std::sin(t + static_cast<float>(i)), 0, 0});
    }
    for (std::size_t i = 1; i < volumes.size(); i += 3) volumes[i]->transform().translate({0.3f, 0, 0}, Space::World);
    if (step % 25 == 0) volumes[2]->setActive(!volumes[2]->activeSelf());
    if (step == 100) {
      s.scene.destroy(*volumes[5]);
      volumes[5] = nullptr;  // freed by the flush
    }
    s.scene.flushDestroyed();
    s.steps(1);
    std::size_t overlapping = 0;  // boxes without turns: their bounds are their shapes
    for (const Object* v : volumes) {
      if (!v || !v->activeInHierarchy()) continue;
      for (const Collider* m : movers) overlapping += m->bounds().overlaps(v->getComponent<Collider>()->bounds());
    }
    EXPECT_EQ(s.world.triggerPairCount(), overlapping);
    seen += overlapping;
  }
  EXPECT_GT(seen, 100u);
}
