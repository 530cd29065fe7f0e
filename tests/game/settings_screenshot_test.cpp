/*
 * Covers the camera tools: the screenshot component's file names, its three store sizes and its
 * failures, and the component that makes the camera keep depth. Tests that need real pixels create
 * an offscreen GL context first and are skipped where there is none; they register a renderer with
 * the scene and remove it before they end. Pictures are judged from the files on disk, while
 * failures are read from the captured log.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <regex>

#include "engine/core/log.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "game/interface/DepthTexture.h"
#include "game/interface/screenshot.h"
#include "settings_fixture.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's IHDR chunk; (0, 0) when it is not a PNG.
std::array<int, 2> pngSize(const fs::path& file) {
  // A PNG opens with an 8 byte signature, then the first chunk's length at 8, its type at 12, the
  // width at 16 and the height at 20. A file shorter than these 24 bytes fails the read.
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, h) || std::string(h + 12, h + 16) != "IHDR") return {0, 0};
  // Sizes are stored high byte first: 1242 is the bytes 0, 0, 4, 218, and 4 * 256 + 218 gives it
  // back.
  auto be32 = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be32(16), be32(20)};
}

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error code a missing folder gives an empty list instead of an exception. Directory
  // order is unspecified, hence the sort.
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(Screenshot, FileNameFollowsTheStorePattern) {
  // std::tm counts years from 1900 and months from 0, so month 4 must come out as 05 and month 11
  // as 12.
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 13;
  t.tm_min = 7;
  t.tm_sec = 42;
  EXPECT_EQ(screenshot::fileName("/data", 1242, 2688, t), "/data/Screenshots/screen_1242x2688_2024-05-01_13-07-42.png");
  t.tm_mon = 11, t.tm_mday = 31, t.tm_hour = 0, t.tm_min = 0, t.tm_sec = 5;
  EXPECT_EQ(screenshot::fileName("d", 2048, 2732, t), "d/Screenshots/screen_2048x2732_2024-12-31_00-00-05.png");
}

TEST_F(SettingsTest, OnePressOfKWritesTheThreeStoreSizes) {
  // Declared ahead of the renderer so that it is destroyed after it: GL objects need their context
  // to be released.
  std::unique_ptr<eng::OffscreenContext> gl;
  try {
    gl = std::make_unique<eng::OffscreenContext>();
  } catch (const eng::OffscreenUnavailable& e) {
    GTEST_SKIP() << "no offscreen GL here: " << e.what();
  }
  build();
  eng::Renderer renderer;
  scene().setSystem<eng::Renderer>(&renderer);
  // A red box straight ahead of the camera fills the middle of every shot.
  camera_->transform().setPosition({0, 0, -5});
  eng::Object& box = scene().create("Box");
  box.addComponent<eng::MeshRenderer>(renderer.createMesh(eng::boxMesh({2, 2, 2})),
                                      eng::Material{.color = {1, 0, 0, 1}});
  frame();

  eng::startLogCapture();
  engine_->input().pressKey(eng::Key::K);
  frame();
  engine_->input().releaseKey(eng::Key::K);
  frame();  // held no longer: no second set
  const std::vector<std::string> log = eng::capturedLog();
  eng::stopLogCapture();

  const fs::path dir = fs::path(engine_->config().dataDir) / "Screenshots";
  const std::vector<fs::path> files = filesIn(dir);
  ASSERT_EQ(files.size(), 3u);
  const std::regex name(R"(screen_(\d+)x(\d+)_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png)");
  std::vector<std::array<int, 2>> sizes;
  for (const fs::path& f : files) {
    std::smatch m;
    const std::string leaf = f.filename().string();
    ASSERT_TRUE(std::regex_match(leaf, m, name)) << leaf;
    // The size in the name is compared with the one in the file's header, so a picture of the
    // wrong size under a right name fails.
    const std::array<int, 2> size = pngSize(f);
    EXPECT_EQ(size[0], std::stoi(m[1])) << leaf;
    EXPECT_EQ(size[1], std::stoi(m[2])) << leaf;
    sizes.push_back(size);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::array<int, 2>>{{1242, 2208}, {1242, 2688}, {2048, 2732}}));

  ASSERT_EQ(log.size(), 3u);
  for (const std::string& line : log) {
    EXPECT_EQ(line.rfind("Took screenshot to: " + dir.string() + "/screen_", 0), 0u) << line;
  }
  // The picture is the camera's, opaque, with the box in the middle.
  const auto shot = eng::readPng(files[0].string());
  // The files are sorted by name, so this is the 1242x2208 shot and its middle is pixel (621,
  // 1104).
  ASSERT_TRUE(shot);
  const glm::u8vec4 middle = shot->at(shot->width / 2, shot->height / 2);
  EXPECT_GT(middle.r, 150);
  EXPECT_LT(middle.g, 80);
  EXPECT_EQ(shot->at(0, 0).a, 255);
  EXPECT_FALSE(camera_->getComponent<eng::Camera>()->targetTexture());  // the screen is its own again
  // The renderer is a local and is gone before TearDown drops the engine, so the scene must give
  // up its pointer here.
  scene().setSystem<eng::Renderer>(nullptr);
}

TEST_F(SettingsTest, WithoutARendererTheCaptureSaysWhyAndTheGameGoesOn) {
  build();
  frame();
  eng::startLogCapture();
  camera_->getComponent<screenshot>()->TakeHiResShot();
  frame();
  frame();
  const std::vector<std::string> log = eng::capturedLog();
  eng::stopLogCapture();
  // Two frames ran after the request, yet each size is reported once: a failed capture clears the
  // request instead of trying again every frame.
  ASSERT_EQ(log.size(), 3u);  // one per size, once
  EXPECT_NE(log[0].find("1242x2688 not taken: no renderer"), std::string::npos) << log[0];
  EXPECT_FALSE(camera_->getComponent<screenshot>()->takeHiResShot);
  EXPECT_FALSE(fs::exists(fs::path(engine_->config().dataDir) / "Screenshots"));
  EXPECT_EQ(scene().time().frameCount, 3);
}

TEST_F(SettingsTest, AnUnwritableScreenshotFolderIsAClearErrorNotACrash) {
  std::unique_ptr<eng::OffscreenContext> gl;
  try {
    gl = std::make_unique<eng::OffscreenContext>();
  } catch (const eng::OffscreenUnavailable& e) {
    GTEST_SKIP() << "no offscreen GL here: " << e.what();
  }
  const fs::path data = freshDir("blocked");
  fs::create_directories(data);
  // A plain file already holds the folder's name, so creating the folder fails whatever rights the
  // user running the test has.
  std::ofstream(data / "Screenshots") << "a file where the folder should be";
  // Must be set before build, which reads it once for the engine's config.
  dataDir_ = data.string();
  build();
  eng::Renderer renderer;
  scene().setSystem<eng::Renderer>(&renderer);
  eng::startLogCapture();
  EXPECT_FALSE(camera_->getComponent<screenshot>()->make(64, 64));
  const std::vector<std::string> log = eng::capturedLog();
  eng::stopLogCapture();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot create the folder"), std::string::npos) << log[0];
  frame();
  EXPECT_EQ(scene().time().frameCount, 1);
  scene().setSystem<eng::Renderer>(nullptr);
}

TEST_F(SettingsTest, DepthTextureSwitchesTheMainCameraToKeepDepth) {
  build();
  const auto* cam = camera_->getComponent<eng::Camera>();
  // Still off right after build: the switch happens in the first frame.
  EXPECT_FALSE(cam->depthTextureMode);
  frame();
  EXPECT_TRUE(cam->depthTextureMode);
  EXPECT_EQ(camera_->getComponent<DepthTexture>()->cam.get(), cam);
}
