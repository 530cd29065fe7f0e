/*
 * Initialises a surfaceless EGL display on its own thread; without the extension it does nothing.
 */
#include "engine/platform/native/gl_driver_preload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace eng {

GlDriverPreload::GlDriverPreload()
    : loader_([this] {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return;
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) display_ = display;
      }) {}

GlDriverPreload::~GlDriverPreload() {
  // The thread writes display_, so it must finish before the member is read; it stays unset if
  // initialisation failed.
  loader_.join();
  if (display_) eglTerminate(display_);
}

}  // namespace eng
