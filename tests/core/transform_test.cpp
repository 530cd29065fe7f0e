/*
 * Checks how a transform turns local position, rotation and scale into a world pose, and what
 * becomes of that pose when parents change. Three nested objects are posed afresh for each fixture
 * test, so expected values can be worked out by hand from the top down. The remaining tests build
 * small scenes of their own for moving and turning along own or world axes, lookup by path and
 * room reserved in a child list.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace eng;

namespace {
void expectNear(vec3 a, vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ThreeLevels : testing::Test {
  Scene scene;
  // Members are built in the order they are declared: the scene must come first, and a parent
  // before the child that takes its address.
  Object& root = scene.create("root");
  Object& mid = scene.create("mid", &root.transform());
  Object& leaf = scene.create("leaf", &mid.transform());
  void SetUp() override {
    root.transform().setLocalPosition({10, 0, 0});
    root.transform().setLocalRotation(euler(0, 90, 0));
    root.transform().setLocalScale(vec3(2));
    mid.transform().setLocalPosition({0, 1, 1});
    mid.transform().setLocalRotation(euler(0, 0, 90));
    leaf.transform().setLocalPosition({1, 0, 0});
  }
};
}  // namespace

TEST_F(ThreeLevels, WorldPoseComposesDownTheHierarchy) {
  // mid: root maps (0,1,1) -> scale 2 -> (0,2,2) -> yaw 90 -> (2,2,0) -> +10x.
  expectNear(mid.transform().position(), {12, 2, 0});
  // leaf: (1,0,0) in mid -> roll 90 -> (0,1,0) -> root scale/yaw -> (0,2,0) -> + mid's place.
  expectNear(leaf.transform().position(), {12, 4, 0});
  // World rotation is the parent's times the child's own, in that order; the leaf adds no turn, so
  // it shares the mid's.
  EXPECT_TRUE(approxEqual(leaf.transform().rotation(), euler(0, 90, 0) * euler(0, 0, 90)));
  expectNear(leaf.transform().lossyScale(), vec3(2));
  expectNear(leaf.transform().inverseTransformPoint(leaf.transform().position()), vec3(0));
  expectNear(mid.transform().transformPoint({1, 0, 0}), leaf.transform().position());
}

TEST_F(ThreeLevels, MovingAnAncestorMovesTheLeaf) {
  const vec3 before = leaf.transform().position();
  root.transform().setLocalPosition({0, 0, 0});
  expectNear(leaf.transform().position(), before - vec3(10, 0, 0));
}

TEST_F(ThreeLevels, ReparentKeepingWorldPose) {
  const vec3 pos = leaf.transform().position();
  const quat rot = leaf.transform().rotation();
  leaf.transform().setParent(&root.transform(), true);
  expectNear(leaf.transform().position(), pos);
  EXPECT_TRUE(approxEqual(leaf.transform().rotation(), rot));
  leaf.transform().setParent(nullptr, true);
  expectNear(leaf.transform().position(), pos);
  // With no parent left, the scale of 2 that came from the root has to sit in the leaf's own local
  // scale.
  expectNear(leaf.transform().localScale(), vec3(2));
  EXPECT_EQ(mid.transform().childCount(), 0u);
}

TEST_F(ThreeLevels, ReparentKeepingLocalPose) {
  leaf.transform().setParent(&root.transform(), false);
  expectNear(leaf.transform().localPosition(), {1, 0, 0});
  // (1, 0, 0) doubled is (2, 0, 0), the yaw of 90 turns that to (0, 0, -2), and the root's place
  // adds 10 to x.
  expectNear(leaf.transform().position(), {10, 0, -2});
}

TEST_F(ThreeLevels, ReparentingUnderOwnDescendantIsRefused) {
  // The leaf hangs under the root through the mid, so accepting this would close a loop in the
  // hierarchy.
  root.transform().setParent(&leaf.transform());
  EXPECT_EQ(root.transform().parent(), nullptr);
}

TEST_F(ThreeLevels, SetWorldPositionAndRotationUnderAParent) {
  leaf.transform().setPosition({0, 0, 0});
  expectNear(leaf.transform().position(), {0, 0, 0});
  leaf.transform().setRotation(euler(0, 45, 0));
  EXPECT_TRUE(approxEqual(leaf.transform().rotation(), euler(0, 45, 0)));
}

TEST(Transform, TranslateAlongOwnAxesIgnoresScale) {
  Scene scene;
  Object& o = scene.create("o");
  o.transform().setLocalRotation(euler(0, 90, 0));
  o.transform().setLocalScale(vec3(3));
  o.transform().translate({0, 0, 1});  // own forward is world +x
  // The scale of 3 would give (3, 0, 0) if it took part.
  expectNear(o.transform().position(), {1, 0, 0});
  o.transform().translate({0, 0, 1}, Space::World);
  expectNear(o.transform().position(), {1, 0, 1});
}

TEST(Transform, RotateInOwnSpaceAndWorldSpace) {
  Scene scene;
  Object& o = scene.create("o");
  o.transform().setLocalRotation(euler(0, 90, 0));
  o.transform().rotate({0, 0, 90});  // roll about own forward (+x in world)
  // The roll takes up from +y to -x, and the yaw then takes -x to +z.
  expectNear(o.transform().up(), {0, 0, 1});
  o.transform().setLocalRotation(euler(0, 90, 0));
  o.transform().rotate({0, 0, 90}, Space::World);  // roll about world z
  // Here the yaw comes first, forward to +x, and the roll about world z lifts that to +y.
  expectNear(o.transform().forward(), {0, 1, 0});
}

TEST(Transform, FindByPath) {
  Scene scene;
  Object& a = scene.create("a");
  Object& b = scene.create("b", &a.transform());
  Object& c = scene.create("c", &b.transform());
  EXPECT_EQ(a.find("b/c"), &c);
  EXPECT_EQ(a.find("b"), &b);
  // A path starts at the direct children, and c is a grandchild of a.
  EXPECT_EQ(a.find("c"), nullptr);
  EXPECT_EQ(a.find("b/x"), nullptr);
}

// Each coin of a built level promises its sparkle a place one level up;
// the sparkles, let go one by one later, must not make the list move, i.e.
// allocate.
TEST(Transform, PromisedChildrenAreAdoptedWithoutGrowingTheList) {
  Scene scene;
  Object& level = scene.create("level");
  std::vector<Object*> sparkles;
  for (int i = 0; i < 40; ++i) {
    Object& coin = scene.create("coin", &level.transform());
    sparkles.push_back(&scene.create("sparkle", &coin.transform()));
  }
  // The promises must add up: 40 coins plus 40 calls for one place each make room for 80.
  for (std::size_t i = 0; i < sparkles.size(); ++i) level.transform().reserveChildren(1);
  const Transform* const* before = level.transform().children().data();
  for (Object* s : sparkles) s->transform().setParent(&level.transform());
  EXPECT_EQ(level.transform().childCount(), 80u);
  EXPECT_EQ(level.transform().children().data(), before);
}
