// screenshot: high-resolution captures of its camera at the store sizes.
//
// Sits on a camera object. After every frame (late update), when the "k" key
// went down this frame or TakeHiResShot() was called, it captures the camera
// at 1242 x 2688, 1242 x 2208 and 2048 x 2732 pixels: each through a render
// target of that size (depth kept as a texture when the camera asks for
// it), read back and written as PNG to
//     <dataDir>/Screenshots/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png
// (the folder is created; a file of the same second and size is replaced),
// logging "Took screenshot to: <path>". Only the camera's 3D picture is
// captured, not the UI canvases.
// Needs the renderer as a scene system (eng::Renderer, registered by the
// front end that owns the GL context) and the data directory
// (eng::EngineConfig). Without them, or when a file cannot be written, the
// capture logs an error naming the reason and the game goes on.
//
//     camera.addComponent<screenshot>();
//     shot.TakeHiResShot();   // at the end of this frame
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace eng {
class Scene;
}

class screenshot : public eng::Component {
 public:
  bool takeHiResShot = false;

  // The capture's file name for the current local time.
  static std::string ScreenShotName(int width, int height);
  // The same for a given data directory and local time.
  static std::string fileName(std::string_view dataDir, int width, int height, const std::tm& local);

  void TakeHiResShot() { takeHiResShot = true; }
  // One capture at width x height; false (after logging why) when none was written.
  bool make(int width, int height);

  void lateUpdate() override;

 private:
  bool capture(int width, int height, const std::string& path, std::string& error);
  // The data directory of this game (or of the running one), "" when unknown.
  static std::string dataDir(const eng::Scene& scene);
};
