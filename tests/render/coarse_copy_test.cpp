// Coarse copies made after a level is built: a few a frame, once a frame
// however many cameras draw it, and without allocating.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/scene_renderer.h"
#include "tests/render/render_fixture.h"
#include "tests/support/heap_counter.h"

namespace eng::test {
namespace {

using heap_counter::allocations;

class CoarseCopyTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    target_ = renderer().createRenderTarget({.width = 64, .height = 64});
    // The renderer's first frame makes no copies: get it behind us.
    renderer().render(Frame{}, target_);
  }
  void TearDown() override {
    for (MeshId m : meshes_) renderer().destroyMesh(m);
    if (target_) renderer().destroyRenderTarget(target_);
  }

  void createMeshes(const std::vector<MeshData>& shapes) {
    for (const MeshData& m : shapes) meshes_.push_back(renderer().createMesh(m));
  }
  void destroyMeshes() {
    for (MeshId m : meshes_) renderer().destroyMesh(m);
    meshes_.clear();
  }

  RenderTargetId target_;
  std::vector<MeshId> meshes_;
};

// Equal meshes, so every frame's share is the same number of them, and more
// than two shares.
std::vector<MeshData> sameSpheres() { return std::vector<MeshData>(25, sphereMesh(0.5f, 64, 48)); }

// Small and big meshes, some too big to merge whose copies are small enough.
std::vector<MeshData> mixedShapes() {
  std::vector<MeshData> out;
  for (int i = 0; i < 4; ++i) {
    out.push_back(sphereMesh(0.5f, 64, 48));
    out.push_back(sphereMesh(0.5f, 96, 64));
    out.push_back(torusMesh(1.0f, 0.25f, 96, 24));
    out.push_back(roundedBoxMesh({1, 2, 3}, 0.25f, 6));
    out.push_back(cylinderMesh(0.4f, 1.0f, 48));
  }
  return out;
}

// Once the scratch buffers have grown on one level's meshes, making the
// copies of the next level's allocates nothing, drawn far enough for the
// copies to show (so they are merged and drawn too).
TEST_F(CoarseCopyTest, FramesThatMakeCopiesAllocateNothing) {
  Frame frame;
  frame.camera = {.position = {0, 0, -5}, .fieldOfView = 60};
  frame.environment.fog = false;
  struct Round {
    const char* name;
    bool grown;  // the scratch buffers have seen meshes like these
  };
  for (const Round& round : {Round{"first level", false}, Round{"next level", true}}) {
    SCOPED_TRACE(round.name);
    createMeshes(mixedShapes());
    frame.items.clear();
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
      const float x = static_cast<float>(i % 5) * 6.0f - 12.0f, y = static_cast<float>(i / 5) * 6.0f - 9.0f;
      frame.items.push_back({meshes_[i], {}, trs({x, y, 80}, quat(1, 0, 0, 0), vec3(4))});
    }
    renderer().render(frame, target_);
    const int fullTriangles = renderer().lastFrameStats().triangles;
    int frames = 0;
    const long before = allocations;
    while (renderer().coarseCopiesWaiting() > 0) {
      renderer().render(frame, target_);
      ++frames;
    }
    const long made = allocations - before;
    EXPECT_GE(frames, 2);  // more than one frame's share
    EXPECT_LT(renderer().lastFrameStats().triangles, fullTriangles / 2);
    if (round.grown) {
      EXPECT_EQ(made, 0);
    }
    destroyMeshes();
  }
}

// A frame drawn by two cameras (one into its render target, one to the
// screen) or by two renders between beginFrame and endFrame makes one
// frame's share of copies, as a frame drawn once does.
TEST_F(CoarseCopyTest, AFrameThatRendersTwiceMakesOneFramesShare) {
  Scene scene;
  Object& eye = scene.create("Main Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 0, -5});
  eye.addComponent<Camera>();
  Object& other = scene.create("second camera");
  Camera& second = other.addComponent<Camera>();
  second.setTargetTexture(target_, {64, 64});
  SceneRenderer view(renderer());
  Frame frame;
  struct Way {
    const char* name;
    std::function<void()> drawTwice, drawOnce;
  };
  const std::vector<Way> ways = {
      {"two cameras",
       [&] {
         other.setActive(true);
         view.render(scene, target_);
       },
       [&] {
         other.setActive(false);
         view.render(scene, target_);
       }},
      {"two renders in one frame",
       [&] {
         renderer().beginFrame();
         renderer().render(frame, target_);
         renderer().render(frame, target_);
         renderer().endFrame();
       },
       [&] { renderer().render(frame, target_); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    createMeshes(sameSpheres());
    const std::size_t queued = renderer().coarseCopiesWaiting();
    ASSERT_EQ(queued, 25u);
    way.drawTwice();
    const std::size_t afterTwice = renderer().coarseCopiesWaiting();
    way.drawOnce();
    const std::size_t afterOnce = renderer().coarseCopiesWaiting();
    const std::size_t share = queued - afterTwice;
    EXPECT_GT(share, 0u);
    EXPECT_EQ(afterTwice - afterOnce, share);
    EXPECT_GT(afterOnce, 0u);  // the share, not the meshes, ran out
    destroyMeshes();
  }
}

}  // namespace
}  // namespace eng::test
