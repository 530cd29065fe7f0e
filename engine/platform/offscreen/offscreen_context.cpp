/*
 * Brings up EGL step by step, from the client extension check through display, config and context
 * to making the context current without a surface. Any step that cannot be met ends in an
 * OffscreenUnavailable exception, after undoing what was already set up. The two handles are
 * stored only once everything has succeeded, so the destructor can release them without checks.
 */
#include "engine/platform/offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Matches whole names in a space-separated list, since one extension name can be the start of
// another. Looking for "EGL_KHR_image" in "EGL_KHR_image_base" finds the text, but the next
// character is '_', so the search moves on.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t len = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
    const bool startOk = p == list || p[-1] == ' ';
    const bool endOk = p[len] == ' ' || p[len] == '\0';
    if (startOk && endOk) return true;
  }
  return false;
}

// eglGetError reports the latest EGL call and resets the code, so this must run before any other
// EGL call is made.
std::string eglErrorText(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("offscreen GL: ") + what + " failed (EGL error " + code + ")";
}

}  // namespace

OffscreenContext::OffscreenContext() {
  // Client extensions are queried on EGL_NO_DISPLAY; without the surfaceless
  // platform there is no display to open when X is absent.
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
    throw OffscreenUnavailable(
        "offscreen GL: EGL_MESA_platform_surfaceless is not available "
        "(install libegl-mesa0 and libgl1-mesa-dri)");
  }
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

  // A constructor that throws never gets its destructor run, so the initialised display has to be
  // terminated here. It does not return, which is why the callers below carry on without an else.
  auto fail = [&](const std::string& message) {
    eglTerminate(display);
    throw OffscreenUnavailable(message);
  };
  if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    fail("offscreen GL: EGL_KHR_surfaceless_context is not available");
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) fail(eglErrorText("eglBindAPI(EGL_OPENGL_ES_API)"));

  // No surface will ever be made, so any surface type will do (the default
  // asks for window surfaces, which the surfaceless platform has none of).
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
    fail("offscreen GL: no EGL config offers OpenGL ES 3");
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) fail(eglErrorText("eglCreateContext(ES 3.0)"));
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    // The message is built first because eglDestroyContext would replace the error code it
    // reports.
    const std::string message = eglErrorText("eglMakeCurrent without a surface");
    eglDestroyContext(display, context);
    fail(message);
  }
  display_ = display;
  context_ = context;
}

OffscreenContext::~OffscreenContext() {
  // A context that is still current is only marked for deletion, so it is unbound before being
  // destroyed.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

std::string OffscreenContext::description() const {
  auto text = [](GLenum name) {
    // glGetString gives null when no context is current or the call fails, and a std::string
    // cannot be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace eng
