// Real frames through the offscreen context, checked by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/merged_meshes.h"
#include "engine/render/mesh_shapes.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// A camera 5 units in front of the origin looking along +z; no fog.
Frame basicFrame() {
  Frame f;
  f.camera = {.position = {0, 0, -5}, .fieldOfView = 60};
  f.environment.fog = false;
  return f;
}

class RendererTest : public RenderTest {};

int channelDifference(const PixelImage& a, const PixelImage& b, int x, int y) {
  const glm::ivec4 d = glm::abs(glm::ivec4(a.at(x, y)) - glm::ivec4(b.at(x, y)));
  return std::max({d.r, d.g, d.b});
}

TEST_F(RendererTest, RedBoxInTheCentreOverTheSky) {
  Frame frame = basicFrame();
  const MeshId box = renderer().createMesh(boxMesh());
  frame.items.push_back({box, {.color = {0.9f, 0.1f, 0.1f, 1}}, mat4(1.0f)});
  const PixelImage image = renderImage(frame, 128, 96);
  keep(image, "red_box");

  const glm::vec4 centre = meanColor(image, 60, 44, 68, 52);
  EXPECT_GT(centre.r, 120.0f);
  EXPECT_LT(centre.g, 50.0f);
  EXPECT_LT(centre.b, 50.0f);
  // Corners show the sky: blue dominates and nothing is black.
  for (glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(125, 2), glm::ivec2(2, 93), glm::ivec2(125, 93)}) {
    const glm::u8vec4 c = image.at(corner.x, corner.y);
    EXPECT_GT(c.b, c.r) << "at " << corner.x << "," << corner.y;
    EXPECT_GT(c.b, 150) << "at " << corner.x << "," << corner.y;
  }
  // The box covers about a fifth of the height (1 unit at 5 units, fov 60).
  int redRows = 0;
  for (int y = 0; y < image.height; ++y) {
    const glm::u8vec4 c = image.at(64, y);
    if (c.r > 100 && c.g < 60) ++redRows;
  }
  EXPECT_NEAR(redRows, 96 * (1.0f / (2 * 4.5f * std::tan(30 * kDeg2Rad))), 3);
  EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, 1);
  renderer().destroyMesh(box);
}

TEST_F(RendererTest, CopiesOfAMeshShareOneDrawCall) {
  Frame frame = basicFrame();
  frame.camera.position = {0, 0, -30};
  const MeshId box = renderer().createMesh(boxMesh({0.5f, 0.5f, 0.5f}));
  const MeshId ball = renderer().createMesh(sphereMesh(0.3f));
  for (int i = 0; i < 100; ++i) {
    const vec3 p(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0);
    frame.items.push_back({box, {.color = {i / 100.0f, 0.5f, 1 - i / 100.0f, 1}}, trs(p, quat(1, 0, 0, 0), vec3(1))});
  }
  renderImage(frame, 64, 64);
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);  // sky + all boxes
  EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, 100);

  for (int i = 0; i < 50; ++i) {
    frame.items.push_back({ball, {.color = {1, 1, 0, 1}}, trs({i * 0.1f - 2.5f, 0, -1}, quat(1, 0, 0, 0), vec3(1))});
  }
  // Mixed-in unlit, emissive and double-sided copies: culling mode splits a
  // batch, colours and lighting mode do not.
  frame.items.push_back({box, {.color = {1, 1, 1, 1}, .emission = {0.2f, 0, 0}, .unlit = true}, mat4(1.0f)});
  frame.items.push_back({box, {.doubleSided = true}, mat4(1.0f)});
  const PixelImage image = renderImage(frame, 64, 64);
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 4);
  EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, 152);
  keep(image, "instanced_copies");
  renderer().destroyMesh(box);
  renderer().destroyMesh(ball);
}

// Meshes drawn only once or twice a frame are merged into one call; the
// merged picture must be the one each mesh drawn on its own would give.
TEST_F(RendererTest, FewCopiesOfManyMeshesMergeIntoOneCallThatLooksTheSame) {
  Frame frame = basicFrame();
  frame.camera.position = {0, 0.5f, -7};
  const MeshId meshes[] = {renderer().createMesh(boxMesh(vec3(0.8f))), renderer().createMesh(sphereMesh(0.5f)),
                           renderer().createMesh(capsuleMesh(0.3f, 1.2f)),
                           renderer().createMesh(coneMesh(0.5f, 1.0f)),
                           renderer().createMesh(torusMesh(0.45f, 0.15f, 24, 8)),
                           renderer().createMesh(quadMesh({1, 1}))};
  const Material looks[] = {{.color = {0.9f, 0.2f, 0.2f, 1}},
                            {.color = {0.2f, 0.8f, 0.3f, 1}, .emission = {0.2f, 0.1f, 0}},
                            {.color = {0.9f, 0.9f, 0.2f, 1}, .unlit = true},
                            {.color = {0.3f, 0.4f, 1.0f, 1}},
                            {.color = {1.0f, 0.5f, 0.9f, 1}, .emission = {0, 0, 0.3f}},
                            {.color = {0.1f, 0.9f, 0.9f, 1}, .doubleSided = true}};
  const mat4 places[] = {trs({-2.2f, 1.2f, 0}, euler(20, 30, 0), vec3(1)),
                         trs({0, 1.2f, 0}, quat(1, 0, 0, 0), {-1, 1, 1}),  // mirrored
                         trs({2.2f, 1.2f, 0}, euler(0, 0, 40), vec3(1)),
                         trs({-2.2f, -1.0f, 0}, euler(-30, 0, 0), {1, 1.4f, -1}),  // mirrored
                         trs({0, -1.0f, 0}, euler(70, 20, 0), vec3(1.3f)),
                         trs({2.2f, -1.0f, 0}, euler(0, 160, 0), vec3(1))};  // its back, seen
  auto draw = [&](int copies) {
    frame.items.clear();
    for (int i = 0; i < 6; ++i) {
      for (int c = 0; c < copies; ++c) frame.items.push_back({meshes[i], looks[i], places[i]});
    }
    return renderImage(frame, 160, 120);
  };
  const PixelImage merged = draw(1);
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3);  // sky, one-sided, double-sided
  EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, 6);
  // Stacked copies are drawn instanced, one call per mesh, and cover each other exactly.
  const PixelImage instanced = draw(6);
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 7);
  keep(merged, "merged_meshes");
  keep(instanced, "instanced_meshes");
  int differing = 0, inked = 0;
  for (int y = 0; y < merged.height; ++y) {
    for (int x = 0; x < merged.width; ++x) {
      if (channelDifference(merged, instanced, x, y) > 3) ++differing;
      if (merged.at(x, y).b < 200) ++inked;
    }
  }
  EXPECT_GT(inked, 800) << "every mesh should show";
  EXPECT_LE(differing, 20) << "pixels where the merged meshes differ from the instanced ones";
  for (MeshId m : meshes) renderer().destroyMesh(m);
}

// The merged buffer is kept between frames and only what changed is moved
// again: each change must show exactly as a frame drawn from scratch.
TEST_F(RendererTest, MergedMeshesShowWhatChangedSinceTheLastFrame) {
  Frame frame = basicFrame();
  const MeshId box = renderer().createMesh(boxMesh(vec3(0.8f)));
  const MeshId ball = renderer().createMesh(sphereMesh(0.5f));
  const MeshId cone = renderer().createMesh(coneMesh(0.5f, 1.0f));
  const std::vector<DrawItem> before = {{box, {.color = {0.9f, 0.2f, 0.2f, 1}}, trs({-1.5f, 0, 0}, quat(1, 0, 0, 0), vec3(1))},
                                        {ball, {.color = {0.2f, 0.8f, 0.3f, 1}}, trs({0, 0, 0}, quat(1, 0, 0, 0), vec3(1))},
                                        {cone, {.color = {0.3f, 0.4f, 1.0f, 1}}, trs({1.5f, 0, 0}, quat(1, 0, 0, 0), vec3(1))}};
  struct Change {
    const char* name;
    void (*apply)(std::vector<DrawItem>& items, Renderer& r);
  };
  const Change changes[] = {
      {"moved", [](std::vector<DrawItem>& items, Renderer&) { items[0].model = trs({-1.5f, 0.8f, 0}, euler(0, 30, 0), vec3(1)); }},
      {"moved and recoloured apart",
       [](std::vector<DrawItem>& items, Renderer&) {
         items[0].model = trs({-1.5f, -0.6f, 0}, quat(1, 0, 0, 0), vec3(1));
         items[2].material.color = {1, 1, 0, 1};
       }},
      {"lit to glowing", [](std::vector<DrawItem>& items, Renderer&) { items[1].material.emission = {0.5f, 0, 0}; }},
      {"unlit", [](std::vector<DrawItem>& items, Renderer&) { items[1].material.unlit = true; }},
      {"mirrored", [](std::vector<DrawItem>& items, Renderer&) { items[2].model = trs({1.5f, 0, 0}, quat(1, 0, 0, 0), {-1, 1, 1}); }},
      {"mesh changed", [](std::vector<DrawItem>& items, Renderer& r) { ASSERT_TRUE(r.updateMesh(items[1].mesh, torusMesh(0.45f, 0.15f, 24, 8))); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(renderer().updateMesh(ball, sphereMesh(0.5f)));
    std::vector<DrawItem> after = before;
    frame.items = before;
    renderImage(frame, 96, 64);
    change.apply(after, renderer());
    frame.items = after;
    const PixelImage kept = renderImage(frame, 96, 64);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);  // sky and the merged call
    frame.items.clear();
    renderImage(frame, 96, 64);  // nothing merged: the next frame starts afresh
    frame.items = after;
    const PixelImage fresh = renderImage(frame, 96, 64);
    int differing = 0;
    for (int y = 0; y < kept.height; ++y) {
      for (int x = 0; x < kept.width; ++x) differing += channelDifference(kept, fresh, x, y) > 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
  }
  for (MeshId m : {box, ball, cone}) renderer().destroyMesh(m);
}

// Merged items that move, turn, scale and change colour every frame are
// placed by the shader from their table entries, while others leave the
// view, come back and join: each frame must land where the same items drawn
// instanced land, and where the camera projects them.
TEST_F(RendererTest, MergedItemsMovingEveryFrameLandWhereTheyShould) {
  Frame frame = basicFrame();
  const MeshId box = renderer().createMesh(boxMesh(vec3(0.8f)));
  const MeshId cone = renderer().createMesh(coneMesh(0.5f, 1.0f));
  const MeshId ball = renderer().createMesh(sphereMesh(0.5f));
  constexpr int kFrames = 6, kWidth = 160, kHeight = 120;
  auto boxAt = [](int i) { return vec3(-2.0f + 0.7f * i, 0.6f * std::sin(static_cast<float>(i)), 0.5f * i); };
  auto itemsOf = [&](int i) {
    std::vector<DrawItem> items = {
        {box, {.color = {0.9f, 0.1f, 0.1f + 0.02f * i, 1}}, trs(boxAt(i), euler(15.0f * i, 25.0f * i, 0), vec3(1 + 0.1f * i))},
        {cone, {.color = {0.3f, 0.4f, 1.0f, 1}, .emission = {0, 0, 0.05f * i}},
         trs({1.5f, -1.0f + 0.3f * i, 0}, euler(0, 0, 30.0f * i), {-1, 1, 1})}};  // mirrored
    // A still ball that leaves the view and comes back, and a second box that joins.
    if (i % 3 != 2) items.push_back({ball, {.color = {0.2f, 0.8f, 0.3f, 1}}, trs({0, 1.3f, 1}, quat(1, 0, 0, 0), vec3(1))});
    if (i >= 3) items.push_back({box, {.color = {0.9f, 0.9f, 0.1f, 1}}, trs({2.2f, 1.2f, 1}, euler(0, 45, 0), vec3(1))});
    return items;
  };
  std::vector<PixelImage> merged;
  for (int i = 0; i < kFrames; ++i) {
    frame.items = itemsOf(i);
    merged.push_back(renderImage(frame, kWidth, kHeight));
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2) << "frame " << i;  // sky and the merged call
  }
  keep(merged.back(), "merged_moving");
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE(i);
    // Stacked copies are instanced and cover each other exactly.
    frame.items.clear();
    for (const DrawItem& item : itemsOf(i)) frame.items.insert(frame.items.end(), 6, item);
    const PixelImage instanced = renderImage(frame, kWidth, kHeight);
    ASSERT_GT(renderer().lastFrameStats().drawCalls, 2);
    const PixelImage& drawn = merged[static_cast<std::size_t>(i)];
    int differing = 0;
    glm::vec2 redSum(0.0f);
    int red = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (channelDifference(drawn, instanced, x, y) > 3) ++differing;
        const glm::ivec4 c(drawn.at(x, y));
        if (c.r > 2 * c.g + 30 && c.r > 2 * c.b + 30) {
          redSum += glm::vec2(x + 0.5f, y + 0.5f);
          ++red;
        }
      }
    }
    EXPECT_LE(differing, 20) << "pixels where the moving merged items differ from instanced ones";
    ASSERT_GT(red, 30) << "the box should show";
    const vec3 p = frame.camera.worldToViewportPoint(boxAt(i), static_cast<float>(kWidth) / kHeight);
    const glm::vec2 expected(p.x * kWidth, (1.0f - p.y) * kHeight);
    EXPECT_LT(glm::distance(redSum / static_cast<float>(red), expected), 2.0f) << "the box's middle, in pixels";
  }
  for (MeshId m : {box, cone, ball}) renderer().destroyMesh(m);
}

// More one-copy meshes than the merged table holds: the ones past it are
// drawn instanced, and every item shows where it stands.
TEST_F(RendererTest, MergedItemsPastTheTableAreDrawnInstanced) {
  constexpr int kSide = 16, kSize = 128, kCell = kSize / kSide;
  static_assert(kSide * kSide > static_cast<int>(MergedMeshes::kMaxItems));
  Frame frame = basicFrame();
  // 16 units of grid fill the view: height = 2 d tan(30 degrees).
  frame.camera.position = {0, 0, -0.5f * kSide / std::tan(30 * kDeg2Rad)};
  const PixelImage sky = renderImage(frame, kSize, kSize);
  std::vector<MeshId> meshes;
  for (int i = 0; i < kSide * kSide; ++i) {
    meshes.push_back(renderer().createMesh(boxMesh(vec3(0.7f))));
    const vec3 p(static_cast<float>(i % kSide) - 7.5f, 7.5f - static_cast<float>(i / kSide), 0);
    frame.items.push_back({meshes.back(), {.color = {0.9f, 0.5f, 0.1f, 1}, .unlit = true}, trs(p, quat(1, 0, 0, 0), vec3(1))});
  }
  const PixelImage image = renderImage(frame, kSize, kSize);
  keep(image, "merged_past_the_table");
  const FrameStats& stats = renderer().lastFrameStats();
  EXPECT_EQ(stats.itemsDrawn, kSide * kSide);
  EXPECT_EQ(stats.drawCalls, 2 + kSide * kSide - static_cast<int>(MergedMeshes::kMaxItems));
  int empty = 0;
  for (int i = 0; i < kSide * kSide; ++i) {
    const int cx = (i % kSide) * kCell + kCell / 2, cy = (i / kSide) * kCell + kCell / 2;
    if (channelDifference(image, sky, cx, cy) < 60) ++empty;
  }
  EXPECT_EQ(empty, 0) << "cells without their box";
  for (MeshId m : meshes) renderer().destroyMesh(m);
}

// A detailed mesh far away draws its coarse copy, which looks the same
// there; near, it draws in full.
TEST_F(RendererTest, FarDetailedMeshesDrawCoarseAndLookTheSame) {
  Frame frame = basicFrame();
  frame.environment.fog = false;
  const MeshData detailed = sphereMesh(0.5f, 64, 48);
  const MeshId sphere = renderer().createMesh(detailed);
  const int full = static_cast<int>(detailed.triangleCount());
  struct Row {
    const char* name;
    float distance;
    bool coarse;
  };
  for (const Row& row : {Row{"near", 8.0f, false}, Row{"far", 60.0f, true}}) {
    SCOPED_TRACE(row.name);
    frame.items = {{sphere, {.color = {1, 0.3f, 0.3f, 1}}, trs({0, 0, row.distance}, quat(1, 0, 0, 0), vec3(4))}};
    const PixelImage drawn = renderImage(frame, 128, 128);
    const int triangles = renderer().lastFrameStats().triangles;
    if (!row.coarse) {
      EXPECT_EQ(triangles, full);
      continue;
    }
    EXPECT_LT(triangles, full / 2);
    // The same sphere as a mesh too small to get a coarse copy: each of its
    // triangles spans more than a pixel there, so it is the reference.
    const MeshId plain = renderer().createMesh(sphereMesh(0.5f, 12, 8));
    frame.items[0].mesh = plain;
    const PixelImage reference = renderImage(frame, 128, 128);
    int differing = 0, inked = 0;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        if (channelDifference(drawn, reference, x, y) > 60) ++differing;
        if (drawn.at(x, y).g < 150) ++inked;
      }
    }
    EXPECT_GT(inked, 30);
    EXPECT_LE(differing, 3);
    renderer().destroyMesh(plain);
  }
  renderer().destroyMesh(sphere);
}

// A mesh that brings its own stand-in draws it wherever the stand-in's cell
// covers under a pixel, from its first frame, and gets no simplified copy;
// a changed mesh brings (or drops) its stand-in with it.
TEST_F(RendererTest, AHandMadeStandInDrawsWhereItsCellIsUnderAPixel) {
  Frame frame = basicFrame();
  frame.environment.fog = false;
  auto withStandIn = [](MeshData mesh) {
    mesh.standIn = std::make_shared<MeshData>(boxMesh());
    mesh.standInCell = 0.1f;
    return mesh;
  };
  const MeshData detailed = withStandIn(sphereMesh(0.5f, 64, 48));
  const MeshId mesh = renderer().createMesh(detailed);
  EXPECT_EQ(renderer().coarseCopiesWaiting(), 0u);
  const int full = static_cast<int>(detailed.triangleCount());
  const int standIn = static_cast<int>(detailed.standIn->triangleCount());
  const MeshData changed = sphereMesh(0.5f, 32, 24);
  struct Row {
    const char* name;
    const MeshData* update;  // null: as created
    float distance;          // a cell is about 7 pixels at 8 and 0.8 at 60
    int triangles;
  };
  const MeshData changedWithStandIn = withStandIn(changed);
  for (const Row& row : {Row{"near", nullptr, 8.0f, full}, Row{"far", nullptr, 60.0f, standIn},
                         Row{"changed, its own stand-in, far", &changedWithStandIn, 60.0f, standIn},
                         Row{"changed, no stand-in, far", &changed, 60.0f, static_cast<int>(changed.triangleCount())}}) {
    SCOPED_TRACE(row.name);
    if (row.update) {
      ASSERT_TRUE(renderer().updateMesh(mesh, *row.update));
    }
    frame.items = {{mesh, {}, trs({0, 0, row.distance}, quat(1, 0, 0, 0), vec3(4))}};
    renderImage(frame, 128, 128);
    EXPECT_EQ(renderer().lastFrameStats().triangles, row.triangles);
  }
  renderer().destroyMesh(mesh);
}

// Coarse copies are made after the mesh is created, a few a frame: a mesh
// changed before its turn must not get a copy of what it was.
TEST_F(RendererTest, AMeshChangedBeforeItsCoarseCopyDrawsWhatItIsNow) {
  Frame frame = basicFrame();
  const MeshId mesh = renderer().createMesh(sphereMesh(0.5f, 64, 48));
  const MeshData now = boxMesh();
  ASSERT_TRUE(renderer().updateMesh(mesh, now));
  frame.items = {{mesh, {}, trs({0, 0, 60}, quat(1, 0, 0, 0), vec3(4))}};
  renderImage(frame, 128, 128);
  EXPECT_EQ(renderer().lastFrameStats().triangles, static_cast<int>(now.triangleCount()));
  renderer().destroyMesh(mesh);
}

// Past the end of the fog a mesh would be all fog colour: it is not drawn.
TEST_F(RendererTest, MeshesBeyondTheFogAreCulled) {
  Frame frame = basicFrame();
  const MeshId box = renderer().createMesh(boxMesh());
  frame.environment.fogEnd = 50;
  frame.items.push_back({box, {}, trs({0, 0, 40}, quat(1, 0, 0, 0), vec3(1))});
  frame.items.push_back({box, {}, trs({0, 0, 60}, quat(1, 0, 0, 0), vec3(1))});
  for (const bool fog : {true, false}) {
    SCOPED_TRACE(fog ? "fog on" : "fog off");
    frame.environment.fog = fog;
    renderImage(frame, 32, 32);
    EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, fog ? 1 : 2);
    EXPECT_EQ(renderer().lastFrameStats().itemsCulled, fog ? 1 : 0);
  }
  renderer().destroyMesh(box);
}

TEST_F(RendererTest, TheRendererAndWorldToViewportAgree) {
  Frame frame = basicFrame();
  frame.camera = {.position = {-6, 3, 1}, .rotation = euler(20, 95, 0), .fieldOfView = 50};
  const MeshId dot = renderer().createMesh(sphereMesh(0.15f));
  const vec3 where(1.5f, 1.0f, 0.5f);
  frame.items.push_back({dot, {.color = {0, 1, 0, 1}, .unlit = true}, trs(where, quat(1, 0, 0, 0), vec3(1))});
  const int w = 160, h = 240;
  const PixelImage image = renderImage(frame, w, h);
  const vec3 vp = frame.camera.worldToViewportPoint(where, static_cast<float>(w) / h);
  ASSERT_GT(vp.z, 0.0f);
  const int px = static_cast<int>(vp.x * w), py = static_cast<int>((1 - vp.y) * h);
  EXPECT_EQ(image.at(px, py), glm::u8vec4(0, 255, 0, 255));
  EXPECT_NE(image.at(px, py + 12), glm::u8vec4(0, 255, 0, 255));
  renderer().destroyMesh(dot);
}

TEST_F(RendererTest, MirroredAndDoubleSidedSurfacesAreNotCulledAway) {
  Frame frame = basicFrame();
  const MeshId quad = renderer().createMesh(quadMesh({1, 1}));
  // Mirrored on x: still faces the camera.
  frame.items.push_back({quad, {.color = {1, 0, 0, 1}, .unlit = true}, trs({-1, 0, 0}, quat(1, 0, 0, 0), {-1, 1, 1})});
  // Turned away: shows only when double-sided.
  frame.items.push_back({quad, {.color = {0, 0, 1, 1}, .unlit = true}, trs({1, 0, 0}, euler(0, 180, 0), vec3(1))});
  frame.items.push_back({quad, {.color = {0, 1, 0, 1}, .unlit = true, .doubleSided = true},
                         trs({0, 1.2f, 0}, euler(0, 180, 0), vec3(1))});
  const PixelImage image = renderImage(frame, 120, 120);
  keep(image, "mirrored_and_double_sided");
  const vec3 left = frame.camera.worldToViewportPoint({-1, 0, 0}, 1.0f);
  const vec3 right = frame.camera.worldToViewportPoint({1, 0, 0}, 1.0f);
  const vec3 top = frame.camera.worldToViewportPoint({0, 1.2f, 0}, 1.0f);
  auto pixel = [&](vec3 vp) { return image.at(static_cast<int>(vp.x * 120), static_cast<int>((1 - vp.y) * 120)); };
  EXPECT_EQ(pixel(left), glm::u8vec4(255, 0, 0, 255));
  EXPECT_NE(pixel(right), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(pixel(top), glm::u8vec4(0, 255, 0, 255));
  renderer().destroyMesh(quad);
}

// The colour a lit surface should have: hemisphere ambient by its normal's
// height plus the sun on its side, then fog by distance from the eye.
vec3 expectedLit(const Environment& env, vec3 color, vec3 normal, float distance) {
  const float diffuse = std::max(glm::dot(normal, -glm::normalize(env.lightDirection)), 0.0f);
  const vec3 ambient = glm::mix(env.ambientGround, env.ambientSky, normal.y * 0.5f + 0.5f);
  const vec3 lit = color * (ambient + env.lightColor * env.lightIntensity * diffuse);
  const float fog = env.fog ? std::clamp((distance - env.fogStart) / (env.fogEnd - env.fogStart), 0.0f, 1.0f) : 0.0f;
  return glm::mix(lit, env.fogColor, fog);
}

TEST_F(RendererTest, EachFaceIsLitByItsOwnSideAndFoggedByDistance) {
  struct Case {
    const char* name;
    float turn;       // degrees about y; 180 shows the back of the quad
    float tilt;       // degrees about x, so the light falls at a slant
    float distance;   // from the eye
    bool fog;
  };
  const Case cases[] = {{"front", 0, -30, 5, false},   {"back", 180, -30, 5, false},
                        {"front, tilted down", 0, 40, 5, false}, {"back, tilted down", 180, 40, 5, false},
                        {"half fogged", 0, -30, 100, true}, {"beyond the fog start", 180, 20, 60, true}};
  const MeshId quad = renderer().createMesh(quadMesh({1, 1}));
  const vec3 color(0.8f, 0.5f, 0.3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame = basicFrame();
    frame.camera.position = {0, 0, -c.distance};
    frame.camera.fieldOfView = 60.0f * 5.0f / c.distance;  // the quad fills the same part of the picture
    frame.environment.fog = c.fog;
    const quat turn = euler(c.tilt, c.turn, 0);
    frame.items.push_back({quad, {.color = vec4(color, 1), .doubleSided = true}, trs(vec3(0), turn, vec3(1))});
    const PixelImage image = renderImage(frame, 64, 64);
    vec3 normal = turn * vec3(0, 0, -1);
    if (glm::dot(normal, frame.camera.position) < 0.0f) normal = -normal;  // the side the eye sees
    const vec3 want = glm::clamp(expectedLit(frame.environment, color, normal, c.distance), 0.0f, 1.0f) * 255.0f;
    const glm::vec4 got = meanColor(image, 30, 30, 34, 34);
    EXPECT_NEAR(got.r, want.r, 3.0f);
    EXPECT_NEAR(got.g, want.g, 3.0f);
    EXPECT_NEAR(got.b, want.b, 3.0f);
  }
  renderer().destroyMesh(quad);
}

TEST_F(RendererTest, GlassBlendsWithWhatIsBehindIt) {
  Frame frame = basicFrame();
  const MeshId quad = renderer().createMesh(quadMesh({4, 4}));
  const MeshId box = renderer().createMesh(boxMesh());
  frame.items.push_back({box, {.color = {1, 0, 0, 1}, .unlit = true}, trs({0, 0, 2}, quat(1, 0, 0, 0), vec3(1))});
  // Listed before the box it covers: the transparent pass still draws it after.
  frame.items.insert(frame.items.begin(),
                     {quad, {.color = {0, 0, 1, 0.5f}, .unlit = true, .transparent = true}, mat4(1.0f)});
  const PixelImage image = renderImage(frame, 100, 100);
  keep(image, "glass");
  const glm::u8vec4 c = image.at(50, 50);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.b, 128, 3);
  EXPECT_EQ(c.g, 0);
  renderer().destroyMesh(quad);
  renderer().destroyMesh(box);
}

TEST_F(RendererTest, BlobShadowDarkensTheGroundOnlyBeneathThePoint) {
  Frame frame = basicFrame();
  frame.camera = {.position = {0, 6, -6}, .rotation = euler(45, 0, 0), .fieldOfView = 40};
  const MeshId ground = renderer().createMesh(planeMesh({20, 20}));
  frame.items.push_back({ground, {.color = {0.9f, 0.9f, 0.9f, 1}}, mat4(1.0f)});
  const PixelImage plain = renderImage(frame, 100, 100);
  frame.shadows.push_back({.position = {0, 0, 0}, .radius = 1.0f, .opacity = 0.6f});
  const PixelImage shadowed = renderImage(frame, 100, 100);
  keep(shadowed, "blob_shadow");
  const glm::vec4 before = meanColor(plain, 47, 47, 53, 53), after = meanColor(shadowed, 47, 47, 53, 53);
  EXPECT_LT(after.r, before.r * 0.6f);
  EXPECT_EQ(meanColor(plain, 0, 80, 10, 90), meanColor(shadowed, 0, 80, 10, 90));
  renderer().destroyMesh(ground);
}

TEST_F(RendererTest, ParticlesFaceTheCameraAndFollowTheirShape) {
  Frame frame = basicFrame();
  frame.particles.push_back({.position = {-1, 0, 0}, .size = 0.8f, .color = {1, 1, 0, 1}, .shape = ParticleShape::Disc});
  frame.particles.push_back({.position = {1, 0, 0}, .size = 0.8f, .color = {1, 0, 1, 1}, .rotation = 45,
                             .shape = ParticleShape::Square});
  frame.particles.push_back({.position = {0, 0, -10}, .size = 5, .color = {1, 0, 0, 1}});  // behind the camera
  const PixelImage image = renderImage(frame, 200, 200);
  keep(image, "particles");
  auto at = [&](vec3 world) {
    const vec3 vp = frame.camera.worldToViewportPoint(world, 1.0f);
    return image.at(static_cast<int>(vp.x * 200), static_cast<int>((1 - vp.y) * 200));
  };
  EXPECT_EQ(at({-1, 0, 0}), glm::u8vec4(255, 255, 0, 255));
  EXPECT_EQ(at({1, 0, 0}), glm::u8vec4(255, 0, 255, 255));
  // The disc is round: its bounding square's corner stays sky. The square is
  // turned 45 degrees: its corner now points up.
  EXPECT_NE(at({-1.37f, 0.37f, 0}), glm::u8vec4(255, 255, 0, 255));
  EXPECT_EQ(at({1, 0.5f, 0}), glm::u8vec4(255, 0, 255, 255));
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);
}

TEST_F(RendererTest, MultisampledTargetsSmoothEdges) {
  Frame frame = basicFrame();
  const MeshId quad = renderer().createMesh(quadMesh({2, 2}));
  frame.items.push_back({quad, {.color = {1, 0, 0, 1}, .unlit = true}, trs(vec3(0), euler(0, 0, 30), vec3(1))});
  auto blended = [&](int samples) {
    const RenderTargetId target = renderer().createRenderTarget({.width = 64, .height = 64, .samples = samples});
    renderer().render(frame, target);
    const PixelImage image = renderer().readPixels(target);
    renderer().destroyRenderTarget(target);
    int n = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const glm::u8vec4 c = image.at(x, y);
        const bool red = c == glm::u8vec4(255, 0, 0, 255);
        const bool sky = c.b > 180 && c.g > 120;
        if (!red && !sky) ++n;
      }
    }
    return std::pair(n, image.at(32, 32));
  };
  const auto [hard, hardCentre] = blended(0);
  const auto [smooth, smoothCentre] = blended(4);
  EXPECT_EQ(hard, 0);
  EXPECT_GT(smooth, 20);
  EXPECT_EQ(smoothCentre, glm::u8vec4(255, 0, 0, 255));
  renderer().destroyMesh(quad);
}

TEST_F(RendererTest, StaleHandlesAreRefusedWithoutCrashing) {
  Frame frame = basicFrame();
  const MeshId gone = renderer().createMesh(boxMesh());
  ASSERT_TRUE(renderer().destroyMesh(gone));
  EXPECT_FALSE(renderer().destroyMesh(gone));
  EXPECT_FALSE(renderer().isValid(gone));
  // A slot reused by a new mesh does not answer to the old handle.
  const MeshId fresh = renderer().createMesh(sphereMesh());
  EXPECT_EQ(fresh.index, gone.index);
  EXPECT_FALSE(renderer().updateMesh(gone, boxMesh()));
  frame.items.push_back({gone, {}, mat4(1.0f)});
  frame.items.push_back({MeshId{}, {}, mat4(1.0f)});
  renderImage(frame, 16, 16);
  EXPECT_EQ(renderer().lastFrameStats().itemsDrawn, 0);
  EXPECT_EQ(renderer().lastFrameStats().itemsCulled, 2);

  const RenderTargetId target = renderer().createRenderTarget({.width = 8, .height = 8});
  const TextureId colour = renderer().colorTexture(target);
  EXPECT_FALSE(renderer().destroyTexture(colour));  // belongs to the target
  ASSERT_TRUE(renderer().destroyRenderTarget(target));
  EXPECT_THROW(renderer().render(frame, target), std::invalid_argument);
  EXPECT_TRUE(renderer().readPixels(target).empty());
  EXPECT_FALSE(renderer().resizeRenderTarget(target, 4, 4));
  EXPECT_EQ(renderer().renderTargetSize(target), glm::ivec2(0));
  // The target's texture went with it: a UI image of it draws nothing.
  UiDrawList ui({16, 16});
  ui.image({0, 0, 16, 16}, colour);
  frame.overlays.push_back(&ui);
  renderImage(frame, 16, 16);
  EXPECT_EQ(renderer().lastFrameStats().uiQuads, 0);
  renderer().destroyMesh(fresh);
}

TEST_F(RendererTest, BadSizesAndBadMeshesAreClearErrors) {
  for (glm::ivec2 size : {glm::ivec2(0, 10), glm::ivec2(10, -1), glm::ivec2(100000, 10)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    EXPECT_THROW(renderer().createRenderTarget({.width = size.x, .height = size.y}), std::invalid_argument);
  }
  MeshData broken = boxMesh();
  broken.indices.back() = 1000;
  try {
    renderer().createMesh(broken);
    ADD_FAILURE() << "a mesh with an index past its vertices was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("1000"), std::string::npos);
  }
  MeshData brokenStandIn = boxMesh();
  brokenStandIn.standIn = std::make_shared<MeshData>(broken);
  try {
    renderer().createMesh(brokenStandIn);
    ADD_FAILURE() << "a mesh with a broken stand-in was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("stand-in: mesh index"), std::string::npos) << e.what();
  }
  const PixelImage empty;
  EXPECT_THROW(renderer().createTexture(empty), std::invalid_argument);
}

TEST_F(RendererTest, ResizedTargetKeepsItsTextureAndRendersAtTheNewSize) {
  Frame frame = basicFrame();
  const RenderTargetId target = renderer().createRenderTarget({.width = 10, .height = 10, .samples = 4});
  const TextureId colour = renderer().colorTexture(target);
  ASSERT_TRUE(renderer().resizeRenderTarget(target, 30, 20));
  EXPECT_EQ(renderer().colorTexture(target), colour);
  renderer().render(frame, target);
  const PixelImage image = renderer().readPixels(target);
  EXPECT_EQ(image.width, 30);
  EXPECT_EQ(image.height, 20);
  EXPECT_GT(image.at(15, 2).b, 150);
  renderer().destroyRenderTarget(target);
}

TEST_F(RendererTest, UiShapesImagesAndClipping) {
  Frame frame = basicFrame();
  // A small picture to show as an image: left half green, right half blue.
  PixelImage picture(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) picture.set(x, y, x < 2 ? glm::u8vec4(0, 255, 0, 255) : glm::u8vec4(0, 0, 255, 255));
  }
  const TextureId texture = renderer().createTexture(picture);
  UiDrawList ui({200, 100});
  ui.circle({50, 50}, 40, {1, 1, 1, 1});
  ui.circle({150, 50}, 40, {1, 1, 1, 1}, /*outline=*/6);
  ui.image({0, 0, 40, 10}, texture);
  ui.pushClip({100, 0, 100, 100});
  ui.rect({90, 90, 20, 10}, {1, 0, 0, 1});  // half of it inside the clip
  ui.popClip();
  ui.roundedRect({160, 0, 40, 20}, 10, {0, 0, 0, 1});
  frame.overlays.push_back(&ui);
  const PixelImage image = renderImage(frame, 200, 100);
  keep(image, "ui_shapes");
  const glm::u8vec4 white(255, 255, 255, 255);
  EXPECT_EQ(image.at(50, 50), white);            // filled disc centre
  EXPECT_NE(image.at(12, 12), white);            // corner of its square
  EXPECT_NE(image.at(150, 50), white);           // ring: hollow middle
  EXPECT_EQ(image.at(150, 50 - 37), white);      // ... and its band
  EXPECT_EQ(image.at(5, 95), glm::u8vec4(0, 255, 0, 255));   // image left, upright
  EXPECT_EQ(image.at(35, 95), glm::u8vec4(0, 0, 255, 255));  // image right
  EXPECT_EQ(image.at(105, 5), glm::u8vec4(255, 0, 0, 255));  // clipped rect, inside
  EXPECT_NE(image.at(95, 5), glm::u8vec4(255, 0, 0, 255));   // ... and outside
  EXPECT_EQ(image.at(180, 90), glm::u8vec4(0, 0, 0, 255));   // rounded rect middle
  EXPECT_NE(image.at(160, 99), glm::u8vec4(0, 0, 0, 255));   // its rounded corner
  // The sky, then a call per run of one kind of fill: shapes, image, then the
  // solid rect with the rounded one (solids are shapes).
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 4);
  renderer().destroyTexture(texture);
}

// Edges stay one screen pixel soft whatever the canvas's scale: blurrier
// reads as out of focus, harder as jagged.
// A big ring (a panel's edge) shades only the band round its edge: the
// band is whole, corners included, and its middle shows what is under it.
TEST_F(RendererTest, ABigRingIsWholeRoundItsEdgeAndHollow) {
  Frame frame = basicFrame();
  UiDrawList ui({200, 120});
  ui.rect({0, 0, 200, 120}, {0, 0, 0, 1});
  const UiRect ring{20, 10, 160, 100};
  constexpr float kRadius = 24, kWidth = 8;
  ui.roundedRect(ring, kRadius, {1, 1, 1, 1}, kWidth);
  frame.overlays.push_back(&ui);
  const PixelImage image = renderImage(frame, 200, 120);
  keep(image, "big_ring");
  // Signed distance to the rounded rectangle's edge, negative inside.
  const auto distance = [&](float x, float y) {
    const float qx = std::abs(x - (ring.x + ring.width / 2)) - ring.width / 2 + kRadius;
    const float qy = std::abs(y - (ring.y + ring.height / 2)) - ring.height / 2 + kRadius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - kRadius;
  };
  int inBand = 0, wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Canvas y runs up, image rows down.
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(image.height - y) - 0.5f);
      const int v = image.at(x, y).r;
      if (d < -1.0f && d > -kWidth + 1.0f) {
        ++inBand;
        wrong += v != 255;
      } else if (d < -kWidth - 1.0f || d > 1.0f) {
        wrong += v != 0;
      }
    }
  }
  EXPECT_GT(inBand, 2000);
  EXPECT_EQ(wrong, 0);
}

TEST_F(RendererTest, ShapeEdgesAreSoftOverOneScreenPixelAtAnyScale) {
  Frame frame = basicFrame();
  UiDrawList ui({200, 100});
  ui.rect({0, 0, 200, 100}, {0, 0, 0, 1});
  ui.circle({50, 50}, 40, {1, 1, 1, 1});
  ui.circle({150, 50}, 40, {1, 1, 1, 1}, /*outline=*/12);
  frame.overlays.push_back(&ui);
  for (const int scale : {1, 4}) {
    SCOPED_TRACE(scale);
    const PixelImage image = renderImage(frame, 200 * scale, 100 * scale);
    // Across the middle row: the disc's two edges and the ring's four.
    int soft = 0, edges = 0;
    bool inside = false;
    for (int x = 0; x < image.width; ++x) {
      const int v = image.at(x, 50 * scale).r;
      if (v > 25 && v < 230) ++soft;
      if ((v >= 128) != inside) ++edges;
      inside = v >= 128;
    }
    EXPECT_EQ(edges, 6);
    EXPECT_LE(soft, edges);
  }
}

TEST_F(RendererTest, TextPutsInkWhereTheLabelIsAndNowhereElse) {
  Frame frame = basicFrame();
  UiDrawList ui({400, 200});
  const TextStyle style{.size = 48, .color = {0, 0, 0, 1}, .align = TextAlign::Center,
                        .verticalAlign = TextVerticalAlign::Middle};
  const UiRect box{0, 100, 400, 100};  // the upper half of the canvas
  const vec2 size = font().drawText(ui, "Tresses", style, box);
  frame.overlays.push_back(&ui);
  const PixelImage withText = renderImage(frame, 400, 200);
  EXPECT_EQ(renderer().lastFrameStats().uiQuads, 7);
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);  // sky + one UI batch
  frame.overlays.clear();
  const PixelImage without = renderImage(frame, 400, 200);
  keep(withText, "text");
  // Pixel rows from the top: the block is centred on canvas y = 150, image row 50.
  const int x0 = static_cast<int>(200 - size.x / 2), x1 = static_cast<int>(200 + size.x / 2);
  const int y0 = static_cast<int>(50 - size.y / 2), y1 = static_cast<int>(50 + size.y / 2);
  int ink = 0, stray = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) {
      const bool dark = channelDifference(withText, without, x, y) > 40;
      const bool inside = x >= x0 - 2 && x < x1 + 2 && y >= y0 - 2 && y < y1 + 2;
      if (dark && inside) ++ink;
      if (dark && !inside) ++stray;
    }
  }
  EXPECT_GT(ink, 1000);  // seven bold letters at 48 px
  EXPECT_LT(ink, static_cast<int>(size.x * size.y * 0.7f));
  EXPECT_EQ(stray, 0);
}

// Outlines and shadows are the letters drawn grown: a grown copy covers the
// letter and a ring round it as wide as asked, and nothing further out.
TEST_F(RendererTest, GrownLettersAddARingOfTheAskedWidth) {
  const TextStyle style{.size = 48, .color = {0, 0, 0, 1}, .align = TextAlign::Center,
                        .verticalAlign = TextVerticalAlign::Middle};
  auto inked = [&](float grow) {
    Frame frame = basicFrame();
    UiDrawList ui({400, 200});
    font().drawText(ui, "Tresses", style, {0, 50, 400, 100});
    for (UiQuad& q : ui.quads) q.outline = grow;
    frame.overlays.push_back(&ui);
    const PixelImage with = renderImage(frame, 400, 200);
    frame.overlays.clear();
    const PixelImage without = renderImage(frame, 400, 200);
    std::vector<bool> dark(400 * 200);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 400; ++x) dark[y * 400 + x] = channelDifference(with, without, x, y) > 40;
    }
    return dark;
  };
  const std::vector<bool> plain = inked(0.0f), grown = inked(3.0f);
  // Distance from each pixel to the nearest inked pixel of the plain letters.
  auto nearest = [&](int x, int y) {
    int best = 99;
    for (int dy = -8; dy <= 8; ++dy) {
      for (int dx = -8; dx <= 8; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && px < 400 && py >= 0 && py < 200 && plain[py * 400 + px]) {
          best = std::min(best, static_cast<int>(std::lround(std::sqrt(static_cast<float>(dx * dx + dy * dy)))));
        }
      }
    }
    return best;
  };
  int lost = 0, ring = 0, tooFar = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) {
      const bool p = plain[y * 400 + x], g = grown[y * 400 + x];
      if (p && !g) ++lost;
      if (g && !p && nearest(x, y) <= 3) ++ring;
      if (g && nearest(x, y) > 5) ++tooFar;
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_GT(ring, 800);  // a ring of about 3 px round seven letters
  EXPECT_EQ(tooFar, 0);
}

// An outlined, shadowed letter is one quad; it must look like the three
// stacked copies it stands for (shadow, ring, letter), and its widened quad
// must never pick up a neighbour from the atlas.
TEST_F(RendererTest, AnInkedLetterLooksLikeItsThreeStackedCopies) {
  const TextStyle style{.size = 64, .color = {1, 1, 1, 1}, .align = TextAlign::Center,
                        .verticalAlign = TextVerticalAlign::Middle};
  const vec4 ring{0.9f, 0.1f, 0.1f, 1}, shadow{0.1f, 0.1f, 0.8f, 1};
  for (const char* letter : {"O", "l", "W", "g"}) {
    SCOPED_TRACE(letter);
    for (const vec2 offset : {vec2(0, -9), vec2(7, 4), vec2(10, -28)}) {
      UiDrawList stacked({200, 200}), inked({200, 200});
      font().drawText(inked, letter, style, {0, 0, 200, 200});
      const UiQuad plain = inked.quads.at(0);
      inked.quads[0].outline = 5;
      inked.quads[0].outlineColor = ring;
      inked.quads[0].shadowColor = shadow;
      inked.quads[0].shadowOffset = offset;
      UiQuad copy = plain;
      copy.outline = 5;
      copy.color = shadow;
      copy.rect.x += offset.x;
      copy.rect.y += offset.y;
      stacked.add(copy);
      copy = plain;
      copy.outline = 5;
      copy.color = ring;
      stacked.add(copy);
      stacked.add(plain);
      auto draw = [&](const UiDrawList& ui) {
        Frame frame = basicFrame();
        frame.overlays.push_back(&ui);
        return renderImage(frame, 200, 200);
      };
      const PixelImage one = draw(inked), three = draw(stacked);
      int differing = 0, inkedPixels = 0;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
          if (channelDifference(one, three, x, y) > 48) ++differing;
          if (one.at(x, y) != one.at(0, 0)) ++inkedPixels;
        }
      }
      EXPECT_GT(inkedPixels, 400);
      EXPECT_LT(differing, inkedPixels / 50);  // only where edges blend
    }
  }
}

}  // namespace
}  // namespace eng::test
