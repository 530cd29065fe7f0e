// Bodies and their colliders leaving the world in any order, with no step
// between: what a rebuilt level does (Retry, a reload while paused). The
// address sanitizer build is what sees a dangling collider here; the rest
// checks that the world carries on as if the removed ones never were.
#include <gtest/gtest.h>

#include "tests/physics/physics_scene.h"

namespace {

using namespace physics_test;

// A body with a collider of its own and one on a child, as the finish
// tower's bow and the scissors' blades are built.
struct TwoPartBody {
  Object* root;
  Rigidbody* body;
};

TwoPartBody twoPartBody(PhysicsScene& s, const std::string& name, vec3 at) {
  Object& root = s.scene.create(name);
  root.transform().setLocalPosition(at);
  Rigidbody& rb = s.body(root, {.isKinematic = true});
  root.addComponent<Collider>(boxShape({1, 1, 1}));
  s.solid(name + "Blade", {0, 1, 0}, boxShape({0.2f, 1, 0.2f}, true), &root.transform());
  return {&root, &rb};
}

enum class Removal { DestroyObjects, DisableBodiesThenDestroy, DeactivateThenDestroy };

class BodyRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(BodyRemoval, LeavesNoColliderBehind) {
  PhysicsScene s;
  s.ground();
  std::vector<TwoPartBody> parts;
  for (int i = 0; i < 4; ++i) parts.push_back(twoPartBody(s, "Part" + std::to_string(i), {3.0f * i, 2, 0}));
  Object& crate = s.solid("Crate", {-4, 0.5f, 0}, boxShape({1, 1, 1}));
  Rigidbody& crateBody = s.body(crate);
  s.steps(2);
  ASSERT_EQ(s.world.bodyCount(), 5u);

  // Each removal runs before any step could rebuild the world's lists.
  for (TwoPartBody& p : parts) {
    switch (GetParam()) {
      case Removal::DestroyObjects: break;
      case Removal::DisableBodiesThenDestroy: p.body->setEnabled(false); break;
      case Removal::DeactivateThenDestroy: p.root->setActive(false); break;
    }
    s.scene.destroy(*p.root);
    s.scene.flushDestroyed();
  }
  EXPECT_EQ(s.world.bodyCount(), 1u);
  EXPECT_EQ(s.world.colliderCount(), 2u);  // the ground and the crate

  // The survivor still has its collider: it rests on the ground and a push moves it.
  vec3 nearest;
  EXPECT_TRUE(s.world.nearestPointOnBody(crateBody, {-4, 5, 0}, nearest));
  crateBody.setVelocity({2, 0, 0});
  s.seconds(0.5f);
  EXPECT_GT(crate.transform().position().x, -3.9f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Orders, BodyRemoval,
                         ::testing::Values(Removal::DestroyObjects, Removal::DisableBodiesThenDestroy,
                                           Removal::DeactivateThenDestroy));

// A body removed while its colliders stay: they become static ones, which
// static trigger volumes ignore, and join the body again when it comes back.
TEST(BodyRemoval, CollidersOfARemovedBodyStayAsStaticOnes) {
  PhysicsScene s;
  TwoPartBody p = twoPartBody(s, "Bow", {0, 0, 0});
  s.volume("Zone", {0, 1.2f, 0}, {1, 0.4f, 1});
  s.steps(1);
  EXPECT_EQ(s.world.triggerPairCount(), 1u);  // the blade in the zone
  p.body->setEnabled(false);
  s.steps(1);
  EXPECT_EQ(s.world.triggerPairCount(), 0u);  // static against static
  p.body->setEnabled(true);
  s.steps(1);
  EXPECT_EQ(s.world.triggerPairCount(), 1u);
  EXPECT_EQ(p.root->getComponent<Collider>()->attachedRigidbody(), p.body);
}

// Most of a fresh level's static volumes leave before its first step (a
// rebuild right after a build): the world's list of moved colliders drops
// them in any order, and the survivors, moved or switched off and on in the
// meantime, are paired where they are at the step.
TEST(BodyRemoval, StaticCollidersLeavingBeforeTheirFirstStep) {
  PhysicsScene s;
  std::vector<Object*> volumes;
  for (int i = 0; i < 90; ++i) volumes.push_back(&s.volume("V" + std::to_string(i), {2.0f * i, 0, 0}, {1, 1, 1}));
  Object& mover = s.solid("Mover", {90, 0, 0}, boxShape({200, 1, 1}, true));  // over every volume
  s.body(mover, {.isKinematic = true});
  std::size_t kept = 0;
  for (int i = 0; i < 90; ++i) {
    Object*& v = volumes[static_cast<std::size_t>((i * 37) % 90)];  // scattered, not in joining order
    if (i % 4 == 3) {
      ++kept;
      continue;
    }
    s.scene.destroy(*v);
    v = nullptr;
  }
  s.scene.flushDestroyed();
  Object* moved = nullptr;
  Object* toggled = nullptr;
  for (Object* v : volumes) {
    if (!v) continue;
    if (!moved) {
      moved = v;
    } else if (!toggled) {
      toggled = v;
    }
  }
  ASSERT_TRUE(moved && toggled);
  moved->transform().setPosition({0, 50, 0});  // out of the mover's reach
  toggled->setActive(false);
  toggled->setActive(true);
  s.steps(1);
  EXPECT_EQ(s.world.colliderCount(), kept + 1);
  EXPECT_EQ(s.world.triggerPairCount(), kept - 1);
  EXPECT_EQ(s.journal.size(), kept - 1);
  for (const std::string& line : s.journal) EXPECT_NE(line, moved->name() + ":enter:Mover");
}

}  // namespace
