// Swing bones: one bone on the top node equips the chain; while the swing is
// off the chain holds its start pose exactly; while on, it trails its
// owner's motion and settles when the owner stops.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/global.h"
#include "game/hair/SwingBone.h"
#include "tests/support/test_engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An owner with a braid of `links` nodes hanging down from it, 0.3 apart,
// each a little turned so the start pose is not trivial.
class SwingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{}, store_);
    eng::Scene& s = engine_->scene();
    owner_ = &s.create("Owner");
    owner_->transform().setPosition({2, 1, 0});
    eng::Transform* parent = &owner_->transform();
    for (int i = 0; i < 4; ++i) {
      eng::Object& link = s.create("Link" + std::to_string(i), parent);
      link.transform().setLocalPosition({0, i == 0 ? 0.0f : -0.3f, 0});
      link.transform().setLocalRotation(eng::euler(5.0f * static_cast<float>(i), 0, 3));
      links_.push_back(&link);
      startLocal_.push_back(link.transform().localRotation());
      parent = &link.transform();
    }
    root_ = &links_[0]->addComponent<SwingBone>();
  }
  void TearDown() override {
    engine_.reset();
  }

  void frames(int n, eng::vec3 ownerStep = eng::vec3(0.0f), float ownerTurn = 0.0f) {
    for (int i = 0; i < n; ++i) {
      owner_->transform().translate(ownerStep, eng::Space::World);
      owner_->transform().rotate({0, ownerTurn, 0});
      engine_->frame(kFrame);
    }
  }
  // Angle (radians) between link i's world rotation and the one its start
  // pose would give under the owner as it is now.
  float restDeviation(std::size_t i) const {
    eng::quat rest = owner_->transform().rotation();
    for (std::size_t k = 0; k <= i; ++k) rest = rest * startLocal_[k];
    return glm::angle(glm::inverse(rest) * links_[i]->transform().rotation());
  }
  // Where the braid's tip sits relative to the owner.
  eng::vec3 tipInOwner() const {
    return owner_->transform().inverseTransformPoint(links_.back()->transform().position());
  }

  eng::SettingsStore store_;
  testsupport::TestEngine engine_;
  eng::Object* owner_ = nullptr;
  std::vector<eng::Object*> links_;
  std::vector<eng::quat> startLocal_;
  SwingBone* root_ = nullptr;
};

}  // namespace

TEST_F(SwingTest, TheTopBoneEquipsTheWholeChain) {
  // A link that already has its bone keeps its own drags.
  auto& own = links_[2]->addComponent<SwingBone>();
  own.drag = 33;
  own.angelDrag = 44;
  root_->drag = 11;
  root_->angelDrag = 12;
  global::swingBoneEnabled() = false;  // keep the frame from overwriting the drags
  engine_->frame(kFrame);
  engine_->frame(kFrame);

  EXPECT_TRUE(root_->IsRoot);
  for (std::size_t i = 0; i < links_.size(); ++i) {
    auto* bone = links_[i]->getComponent<SwingBone>();
    ASSERT_NE(bone, nullptr) << i;
    EXPECT_EQ(bone->IsRoot, i == 0) << i;
    EXPECT_EQ(bone->m_Bones.size(), i + 1 < links_.size() ? 1u : 0u) << i;
    EXPECT_EQ(bone->baseTransform, &links_[i]->transform());
  }
  EXPECT_EQ(links_[1]->getComponent<SwingBone>()->m_Bones[0].get(), &own);
  EXPECT_FALSE(own.IsRoot);
}

TEST_F(SwingTest, NewBonesCopyTheirParentsDrags) {
  root_->drag = 11;
  root_->angelDrag = 12;
  auto& own = links_[2]->addComponent<SwingBone>();
  own.drag = 33;
  own.angelDrag = 44;
  // Start runs the equipping; look before any after-frame pass rewrites the drags.
  root_->start();
  auto* second = links_[1]->getComponent<SwingBone>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->drag, 11);
  EXPECT_EQ(second->angelDrag, 12);
  EXPECT_EQ(own.drag, 33);
  EXPECT_EQ(own.angelDrag, 44);
}

TEST_F(SwingTest, OffHoldsTheStartPoseExactly) {
  frames(2);  // every bone has started
  global::swingBoneEnabled() = true;
  frames(30, {0.05f, 0.0f, 0.02f}, 3.0f);  // swing a while
  global::swingBoneEnabled() = false;
  frames(1);
  std::vector<eng::quat> held;
  for (eng::Object* l : links_) held.push_back(l->transform().localRotation());
  for (int f = 0; f < 40; ++f) {
    frames(1, {0.08f, 0.01f, -0.03f}, 4.0f);
    for (std::size_t i = 0; i < links_.size(); ++i) {
      const auto* bone = links_[i]->getComponent<SwingBone>();
      ASSERT_EQ(links_[i]->transform().localPosition(), bone->startPos) << "link " << i << " frame " << f;
      ASSERT_EQ(links_[i]->transform().localRotation(), held[i]) << "link " << i << " frame " << f;
      // ... which is the pose the braid was built with.
      ASSERT_TRUE(eng::approxEqual(held[i], startLocal_[i])) << i;
    }
  }
  auto* bone = links_[1]->getComponent<SwingBone>();
  EXPECT_EQ(bone->drag, 7.0f);
  EXPECT_EQ(bone->angelDrag, 20.0f);
  EXPECT_EQ(bone->m_LastTime, 0.0f);
  EXPECT_EQ(bone->m_DeltaTime, 0.0f);
}

// The drag starts from a turn (a steady slide alone keeps the rest pose):
// the owner runs and steers, the braid swings out behind the turn.
TEST_F(SwingTest, OnTheBraidTrailsAndSettles) {
  frames(5);
  const eng::vec3 rest = tipInOwner();

  frames(20, {0.1f, 0.0f, 0.0f}, 1.5f);
  EXPECT_GT(glm::length(tipInOwner() - rest), 0.05f);
  for (std::size_t i = 1; i < links_.size(); ++i) EXPECT_GT(restDeviation(i), 0.05f) << i;
  for (eng::Object* l : links_) {
    const eng::quat q = l->transform().rotation();
    ASSERT_FALSE(std::isnan(q.w) || std::isnan(q.x)) << l->name();  // the root sits on its parent's origin
  }

  // Standing still: back to hanging about as it started (the drag stops
  // once the turn left is below the rotation tolerance).
  frames(300);
  EXPECT_LT(glm::length(tipInOwner() - rest), 0.03f);
  EXPECT_LT(restDeviation(1), 0.02f);
}

TEST_F(SwingTest, FullAngularDragRemovesTheLag) {
  frames(5);
  const eng::vec3 rest = tipInOwner();
  global::swingAngleDrag() = 150.0f;  // short hair: targets past 100 clamp to a snap
  global::swingDrag() = 100.0f;
  frames(20, {0.1f, 0.0f, 0.0f}, 1.5f);
  const eng::vec3 tip = tipInOwner();
  EXPECT_NEAR(tip.x, rest.x, 1e-4f);
  EXPECT_NEAR(tip.y, rest.y, 1e-4f);
}

TEST_F(SwingTest, ADisabledBoneStopsItsPartOfTheChain) {
  frames(5);
  auto* third = links_[2]->getComponent<SwingBone>();
  ASSERT_NE(third, nullptr);
  third->setEnabled(false);
  EXPECT_EQ(third->baseTransform, nullptr);
  const eng::quat held2 = links_[2]->transform().localRotation();
  const eng::quat held3 = links_[3]->transform().localRotation();
  frames(20, {0.1f, 0.0f, 0.0f}, 1.5f);
  EXPECT_EQ(links_[2]->transform().localRotation(), held2);
  EXPECT_EQ(links_[3]->transform().localRotation(), held3);
  // The part above it still swings.
  EXPECT_GT(restDeviation(1), 1e-3f);
}
