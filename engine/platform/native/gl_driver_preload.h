// GlDriverPreload: loads the GL driver on a second thread while the window
// connects to the display. Opening the first window spends most of its time
// loading and linking the driver (and, with a software renderer, its code
// generator); that work does not need the display, so a surfaceless EGL
// display started first has it done, and the window's own display finds the
// driver already in memory. Nothing is drawn with it.
//
// Where the driver cannot be loaded this way nothing happens: the window
// loads it as it always would. Create it before opening the window; it
// releases its display when destroyed.
//
//     eng::GlDriverPreload preload;
//     auto window = eng::NativeWindow::open(540, 960, "Tresses", error);
#pragma once

#include <thread>

namespace eng {

class GlDriverPreload {
 public:
  GlDriverPreload();
  ~GlDriverPreload();
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

 private:
  void* display_ = nullptr;  // the EGLDisplay, once initialised
  std::thread loader_;
};

}  // namespace eng
