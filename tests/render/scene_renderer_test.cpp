// The scene-facing side: components on objects become a drawn frame.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/scene_renderer.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// Each test starts with a fresh scene holding one enabled camera at z = -5. With no rotation set
// it looks along +z, so a box at the origin lands in the middle of the picture.
class SceneRendererTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this check keeps the lines
    // below from using a renderer that failed to start.
    if (HasFatalFailure()) return;
    box_ = renderer().createMesh(boxMesh());
    Object& cam = scene_.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -5});
    camera_ = &cam.addComponent<Camera>();
    scene_.screen() = {.width = 100, .height = 100};
  }
  void TearDown() override {
    // gtest runs TearDown even after SetUp has stopped early, when no mesh was created yet.
    if (box_) renderer().destroyMesh(box_);
  }

  // Gathers the frame's lists without drawing them, so tests can check the data directly. The
  // SceneRenderer is new on each call and carries nothing over from an earlier one.
  Frame collect() {
    SceneRenderer view(renderer());
    Frame f;
    view.collect(scene_, *camera_, f);
    return f;
  }
  // The position is in world space, even with a parent. The material is unlit so that pixel tests
  // can compare exact colours.
  MeshRenderer& addBox(const char* name, vec3 position, vec4 color, Transform* parent = nullptr) {
    Object& o = scene_.create(name, parent);
    o.transform().setPosition(position);
    return o.addComponent<MeshRenderer>(box_, Material{.color = color, .unlit = true});
  }

  Scene scene_;
  MeshId box_;
  Camera* camera_ = nullptr;
};

TEST_F(SceneRendererTest, OnlyLiveRenderersAreDrawnWithTheirWorldMatrix) {
  Object& parent = scene_.create("parent");
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setLocalScale(vec3(2));
  // With the parent at x = 1 and scaled by 2, world x = 3 means a local x of (3 - 1) / 2 = 1.
  addBox("child", {3, 0, 0}, {1, 0, 0, 1}, &parent.transform());
  MeshRenderer& disabled = addBox("disabled", {0, 1, 0}, {0, 1, 0, 1});
  disabled.setEnabled(false);
  Object& hidden = scene_.create("hidden");
  addBox("under hidden", {0, 2, 0}, {0, 0, 1, 1}, &hidden.transform());
  // The child's own renderer stays enabled, so only the inactive parent can keep it out of the
  // frame.
  hidden.setActive(false);

  const Frame f = collect();
  ASSERT_EQ(f.items.size(), 1u);
  EXPECT_EQ(f.items[0].material.color, vec4(1, 0, 0, 1));
  EXPECT_EQ(vec3(f.items[0].model[3]), vec3(3, 0, 0));  // world position, set through the parent
  EXPECT_EQ(f.items[0].model[0][0], 2.0f);              // the parent's scale is kept
  EXPECT_EQ(f.camera.position, vec3(0, 0, -5));

  disabled.setEnabled(true);
  hidden.setActive(true);
  EXPECT_EQ(collect().items.size(), 3u);
}

TEST_F(SceneRendererTest, MaterialSwapShowsOnTheNextFrame) {
  MeshRenderer& r = addBox("box", {0, 0, 0}, {1, 0, 0, 1});
  // One view serves both renders, so a material cached from the first would show up as red in the
  // second.
  SceneRenderer view(renderer());
  const RenderTargetId target = renderer().createRenderTarget({.width = 100, .height = 100});
  ASSERT_TRUE(view.render(scene_, target));
  EXPECT_EQ(renderer().readPixels(target).at(50, 50), glm::u8vec4(255, 0, 0, 255));
  r.setMaterial({.color = {0, 0, 1, 1}, .unlit = true});
  view.render(scene_, target);
  EXPECT_EQ(renderer().readPixels(target).at(50, 50), glm::u8vec4(0, 0, 255, 255));
  // The count covers the last render only: sky and box make 2, where a running total would give 4.
  EXPECT_EQ(view.stats().drawCalls, 2);
  renderer().destroyRenderTarget(target);
}

TEST_F(SceneRendererTest, ShadowsLightAndParticlesComeFromTheirComponents) {
  Object& runner = scene_.create("runner");
  runner.transform().setPosition({2, 1, 3});
  BlobShadow& shadow = runner.addComponent<BlobShadow>();
  shadow.fadeHeight = 4;
  Object& sun = scene_.create("sun");
  sun.transform().setEulerAngles({90, 0, 0});  // straight down
  sun.addComponent<DirectionalLight>().intensity = 0.9f;
  Object& fx = scene_.create("fx");
  // With a zero rate and no play on awake, emit(3) is the only source of particles, which makes
  // the count exact.
  auto& ps = fx.addComponent<ParticleSystem>(ParticleSettings{
      .rateOverTime = 0, .startSize = 0.3f, .playOnAwake = false, .material = {.id = 2, .tint = {1, 0, 0, 1}}});
  ps.emit(3);

  Frame f = collect();
  ASSERT_EQ(f.shadows.size(), 1u);
  // The disc keeps the runner's x and z but lies on the ground at y = 0.
  EXPECT_EQ(f.shadows[0].position, vec3(2, 0, 3));
  EXPECT_NEAR(f.shadows[0].opacity, shadow.opacity * 0.75f, 1e-5f);  // a quarter of the way to fading out
  EXPECT_NEAR(f.environment.lightDirection.y, -1.0f, 1e-5f);
  EXPECT_EQ(f.environment.lightIntensity, 0.9f);
  ASSERT_EQ(f.particles.size(), 3u);
  EXPECT_EQ(f.particles[0].shape, ParticleShape::Square);
  EXPECT_EQ(f.particles[0].color.g, 0.0f);

  runner.transform().setPosition({2, 5, 3});  // higher than fadeHeight: no disc
  EXPECT_TRUE(collect().shadows.empty());
}

TEST_F(SceneRendererTest, CamerasWithTargetsDrawThereAndTheMainOneToTheScreenTarget) {
  addBox("box", {0, 0, 0}, {0, 1, 0, 1});
  Object& mirror = scene_.create("mirror cam");
  // From z = 5, a half turn about y points this camera back at the box.
  mirror.transform().setPosition({0, 0, 5});
  mirror.transform().setEulerAngles({0, 180, 0});
  Camera& second = mirror.addComponent<Camera>();
  const RenderTargetId small = renderer().createRenderTarget({.width = 32, .height = 16, .depthTexture = true});
  second.setTargetTexture(small, {32, 16});
  EXPECT_FLOAT_EQ(second.aspect(), 2.0f);
  EXPECT_TRUE(renderer().depthTexture(small));

  const RenderTargetId screen = renderer().createRenderTarget({.width = 100, .height = 100});
  SceneRenderer view(renderer());
  ASSERT_TRUE(view.render(scene_, screen));
  // (16, 8) is the centre of the 32 by 16 target.
  EXPECT_EQ(renderer().readPixels(small).at(16, 8), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(renderer().readPixels(screen).at(50, 50), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(view.stats().drawCalls, 4);  // sky + box, twice

  // Its target destroyed, the second camera is skipped instead of failing the frame.
  renderer().destroyRenderTarget(small);
  EXPECT_TRUE(view.render(scene_, screen));
  EXPECT_EQ(view.stats().drawCalls, 2);
  renderer().destroyRenderTarget(screen);
}

TEST_F(SceneRendererTest, WithoutALiveCameraNothingIsDrawn) {
  camera_->setEnabled(false);
  const RenderTargetId target = renderer().createRenderTarget({.width = 8, .height = 8});
  SceneRenderer view(renderer());
  EXPECT_FALSE(view.render(scene_, target));
  // The camera still exists and keeps its tag, so the lookup has to check that it is enabled.
  EXPECT_EQ(Camera::main(scene_), nullptr);
  renderer().destroyRenderTarget(target);
}

TEST_F(SceneRendererTest, CameraProjectsToViewportAndScreen) {
  camera_->fieldOfView = 90;
  // This camera has no target texture, so its aspect comes from the screen: 200 / 100 = 2.
  scene_.screen() = {.width = 200, .height = 100};
  // Aspect 2, tan 45 = 1: x = 0.5 + 0.5 * (2 / 5) / 2.
  const vec3 vp = camera_->worldToViewportPoint({2, 0, 0});
  EXPECT_NEAR(vp.x, 0.6f, 1e-5f);
  // z is the distance in front of the camera in world units: 0 - (-5) = 5.
  EXPECT_NEAR(vp.z, 5.0f, 1e-5f);
  const vec3 sp = camera_->worldToScreenPoint({2, 0, 0});
  // Screen points are viewport points times the screen size: 0.6 * 200 = 120 and 0.5 * 100 = 50.
  EXPECT_NEAR(sp.x, 120.0f, 1e-3f);
  EXPECT_NEAR(sp.y, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace eng::test
