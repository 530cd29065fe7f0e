/*
 * Creates an OpenGL ES 3 context through EGL's surfaceless platform, with a pbuffer to draw into
 * when a size is given, and makes it current on the calling thread. The constructor works in
 * stages: display, config, context, optional surface, make current. A failure at any of them
 * undoes the earlier ones and throws OffscreenUnavailable. The members are set only after the last
 * stage, and the destructor releases them in reverse.
 */
#include "engine/platform/offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Matches whole names in a space-separated list. A plain substring search would also accept a
// longer extension name that merely contains the wanted one.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t len = std::strlen(name);
  // After a partial match the search resumes behind it, so a later exact entry is still found.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
    const bool startOk = p == list || p[-1] == ' ';
    const bool endOk = p[len] == ' ' || p[len] == '\0';
    if (startOk && endOk) return true;
  }
  return false;
}

std::string eglErrorText(const char* what) {
  char code[16];
  // Reading the error also resets it, so it must be read once, right after the failed call.
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("offscreen GL: ") + what + " failed (EGL error " + code + ")";
}

}  // namespace

OffscreenContext::OffscreenContext() : OffscreenContext(0, 0) {}

OffscreenContext::OffscreenContext(int surfaceWidth, int surfaceHeight) {
  // Both sizes must be positive; otherwise the context gets no surface at all.
  const bool withSurface = surfaceWidth > 0 && surfaceHeight > 0;
  // Client extensions are queried on EGL_NO_DISPLAY; without the surfaceless
  // platform there is no display to open when X is absent.
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
    throw OffscreenUnavailable(
        "offscreen GL: EGL_MESA_platform_surfaceless is not available "
        "(install libegl-mesa0 and libgl1-mesa-dri)");
  }
  // An extension function, so it is looked up at run time instead of linked.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    throw OffscreenUnavailable("offscreen GL: eglGetPlatformDisplayEXT is missing");
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) throw OffscreenUnavailable(eglErrorText("eglGetPlatformDisplayEXT"));
  if (!eglInitialize(display, nullptr, nullptr)) {
    throw OffscreenUnavailable(eglErrorText("eglInitialize"));
  }

  // For failures once the display is initialised. A throwing constructor never reaches its
  // destructor, so the display is terminated here. The message is an argument, hence built before
  // eglTerminate can replace the EGL error.
  auto fail = [&](const std::string& message) {
    eglTerminate(display);
    throw OffscreenUnavailable(message);
  };
  if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    fail("offscreen GL: EGL_KHR_surfaceless_context is not available");
  }
  // eglCreateContext makes a context for the API bound at that moment, so this has to come first.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) fail(eglErrorText("eglBindAPI(EGL_OPENGL_ES_API)"));

  // Without a surface any surface type will do (the default asks for window
  // surfaces, which the surfaceless platform has none of).
  const EGLint bare[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  const EGLint pbuffer[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                            EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
  const EGLint* configAttribs = withSurface ? pbuffer : bare;
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Finding no match still counts as success in EGL, so the count has to be checked as well.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
    fail("offscreen GL: no EGL config offers OpenGL ES 3");
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) fail(eglErrorText("eglCreateContext(ES 3.0)"));
  EGLSurface surface = EGL_NO_SURFACE;
  if (withSurface) {
    const EGLint pbufferAttribs[] = {EGL_WIDTH, surfaceWidth, EGL_HEIGHT, surfaceHeight, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
    if (surface == EGL_NO_SURFACE) {
      // The text is taken before the cleanup, whose own EGL calls would overwrite the error code.
      const std::string message = eglErrorText("eglCreatePbufferSurface");
      eglDestroyContext(display, context);
      fail(message);
    }
  }
  if (!eglMakeCurrent(display, surface, surface, context)) {
    const std::string message = eglErrorText(withSurface ? "eglMakeCurrent" : "eglMakeCurrent without a surface");
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    fail(message);
  }
  display_ = display;
  context_ = context;
  surface_ = surface;
}

// With no surface there is nothing to present, and that counts as success.
bool OffscreenContext::swap() { return !surface_ || eglSwapBuffers(display_, surface_) == EGL_TRUE; }

OffscreenContext::~OffscreenContext() {
  // Unbound first, because EGL puts off destroying a context or surface while it is current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(display_, surface_);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

std::string OffscreenContext::description() const {
  auto text = [](GLenum name) {
    // glGetString gives null without a current context, and a string cannot be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace eng
