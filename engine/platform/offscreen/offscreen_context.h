// OffscreenContext: an OpenGL ES 3.0 context without any window or display.
//
// Owns an EGL display on Mesa's surfaceless platform and one GLES 3.0
// context, made current on the calling thread with no surface at all; draw
// into a render target (engine/render) and read the pixels back. This is how
// render tests, headless screenshots and the gallery get a GPU (or llvmpipe)
// without X.
//
// Needs libEGL with EGL_MESA_platform_surfaceless and
// EGL_KHR_surfaceless_context. The constructor throws OffscreenUnavailable
// with a message naming what is missing. One context at a time per process:
// the destructor releases the context and terminates the display.
//
// With a size it also makes a pbuffer surface of that size, current with the
// context: its default framebuffer stands in for a window's, and swap()
// presents it (benchmarks time the whole frame, the present included).
//
//     eng::OffscreenContext gl;          // throws when EGL cannot help
//     eng::Renderer renderer;            // needs a current context
//     auto target = renderer.createRenderTarget({.width = 256, .height = 256});
//     renderer.render(frame, target);
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class OffscreenUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OffscreenContext {
 public:
  OffscreenContext();
  OffscreenContext(int surfaceWidth, int surfaceHeight);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // GL_RENDERER and GL_VERSION of the context, for logs ("llvmpipe ...").
  std::string description() const;
  // Presents the surface (none: nothing to do); false when EGL refuses.
  bool swap();

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
};

}  // namespace eng
