/*
 * Renders the camera into an offscreen target at fixed sizes and writes each picture as a PNG
 * under the data directory. The late update decides whether a capture is due and calls make() for
 * each size; make() builds the path, hands it to capture() and logs the result. capture() reports
 * failure through its error string and a false return, so logging stays in one place. The camera's
 * own target is borrowed during a capture and must be given back afterwards.
 */
#include "game/interface/screenshot.h"

#include <cstdio>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"

namespace {

struct StoreSize {
  int width, height;
};
constexpr StoreSize kStoreSizes[] = {{1242, 2688}, {1242, 2208}, {2048, 2732}};

// localtime_r fills the caller's struct, so no shared static buffer is involved.
std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// std::tm counts years from 1900 and months from 0, hence the two offsets: tm_year 124 and tm_mon
// 0 print as 2024-01.
std::string screenshot::fileName(std::string_view dataDir, int width, int height, const std::tm& local) {
  char stamp[96];  // roomy: the compiler cannot bound a damaged tm's fields
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(dataDir) + "/Screenshots/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
         stamp + ".png";
}

std::string screenshot::dataDir(const eng::Scene& scene) {
  const auto* config = scene.system<eng::EngineConfig>();
  return config ? config->dataDir : std::string();
}

std::string screenshot::ScreenShotName(int width, int height) {
  const eng::Scene* scene = eng::Scene::current();
  return fileName(scene ? dataDir(*scene) : std::string(), width, height, localNow());
}

// The flag is tested once before the loop. The first make() clears it, yet the remaining sizes are
// still captured.
void screenshot::lateUpdate() {
  const eng::Input* input = scene().system<eng::Input>();
  const bool pressed = input && input->keyDown(eng::Key::K);
  if (!takeHiResShot && !pressed) return;
  for (const StoreSize& size : kStoreSizes) make(size.width, size.height);
}

bool screenshot::make(int width, int height) {
  // Cleared before anything can fail, so a failed request is logged once and not retried every
  // frame.
  takeHiResShot = false;
  std::string error;
  if (dataDir(scene()).empty()) {
    error = "no data directory to write into";
  } else {
    const std::string path = fileName(dataDir(scene()), width, height, localNow());
    if (capture(width, height, path, error)) {
      eng::logLine("Took screenshot to: " + path);
      return true;
    }
  }
  eng::logError("screenshot " + std::to_string(width) + "x" + std::to_string(height) + " not taken: " + error);
  return false;
}

bool screenshot::capture(int width, int height, const std::string& path, std::string& error) {
  eng::Renderer* renderer = scene().system<eng::Renderer>();
  eng::Camera* camera = getComponent<eng::Camera>();
  if (!renderer) {
    error = "no renderer in this run (a headless run without an offscreen GL context draws nothing)";
    return false;
  }
  if (!camera) {
    error = "no camera on '" + object().name() + "'";
    return false;
  }
  // The folder is made before any rendering, so a path that cannot be created costs no GPU work.
  const std::string folder = dataDir(scene()) + "/Screenshots";
  if (!eng::makeDirectories(folder)) {
    error = "cannot create the folder " + folder;
    return false;
  }

  // Remember the camera's target and its size to restore them below; a camera without a target
  // gets size 0 x 0.
  const eng::RenderTargetId before = camera->targetTexture();
  const glm::ivec2 beforeSize = before ? renderer->renderTargetSize(before) : glm::ivec2(0);
  eng::RenderTargetId target;
  eng::PixelImage image;
  try {
    target = renderer->createRenderTarget({.width = width, .height = height,
                                           .depthTexture = camera->depthTextureMode});
    camera->setTargetTexture(target, {width, height});
    eng::SceneRenderer walk(*renderer);
    eng::Frame frame;
    // The presenter's look (fog, sky) when it shares its scene renderer.
    if (const auto* shown = scene().system<eng::SceneRenderer>()) frame.environment = shown->environment;
    walk.collect(scene(), *camera, frame);
    renderer->render(frame, target);
    image = renderer->readPixels(target);
  } catch (const std::exception& e) {
    // The exception stops here and does not return, so the restore and cleanup below run on
    // failure too.
    error = std::string("rendering failed: ") + e.what();
  }
  // Detach the camera from the temporary target before that target is destroyed.
  camera->setTargetTexture(before, beforeSize);
  // The handle is still unset if creating the target was what threw.
  if (target) renderer->destroyRenderTarget(target);
  if (!error.empty()) return false;
  if (image.empty()) {
    error = "the render target could not be read back";
    return false;
  }

  // The file is an opaque picture: what a 24-bit RGB capture holds.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  std::string why;
  if (!eng::writePng(path, image, &why)) {
    error = "cannot write " + path + (why.empty() ? "" : ": " + why);
    return false;
  }
  return true;
}
