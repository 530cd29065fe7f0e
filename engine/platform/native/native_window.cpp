/*
 * Creates the GLFW window with its OpenGL ES context and translates GLFW's C callbacks into Input
 * calls. open() stores the object in the window's user pointer, which is how the static callbacks
 * find it again. pollEvents() lends them an Input for the length of one poll; an input callback
 * that runs at another time finds a null pointer and drops its event. A file-wide count of windows
 * decides when the GLFW library itself is started and shut down.
 */
#include "engine/platform/native/native_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "engine/input/input.h"

namespace eng {
namespace {

constexpr int kMouseFinger = 0;

std::optional<Key> mapKey(int key) {
  switch (key) {
    case GLFW_KEY_A: return Key::A;
    case GLFW_KEY_D: return Key::D;
    case GLFW_KEY_G: return Key::G;
    case GLFW_KEY_H: return Key::H;
    case GLFW_KEY_K: return Key::K;
    case GLFW_KEY_U: return Key::U;
    case GLFW_KEY_X: return Key::X;
    case GLFW_KEY_Z: return Key::Z;
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_P: return Key::P;
    default: return std::nullopt;
  }
}

// Windows currently alive. glfwInit runs while this is zero and glfwTerminate when it returns to
// zero, because terminating destroys any window still open.
int liveWindows = 0;

}  // namespace

std::unique_ptr<NativeWindow> NativeWindow::open(int width, int height, const std::string& title, std::string& error) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset. Either display system is enough, so only a session with
  // neither is turned away here, before GLFW is touched.
  if ((!display || !*display) && (!wayland || !*wayland)) {
    error = "no display found (DISPLAY is not set): run `tresses --headless`, or play the web build (`make serve`)";
    return nullptr;
  }
  glfwSetErrorCallback(nullptr);
  if (liveWindows == 0 && !glfwInit()) {
    error = "cannot open the display " + std::string(display ? display : "") +
            ": run `tresses --headless`, or play the web build (`make serve`)";
    return nullptr;
  }
  // Hints persist from one glfwCreateWindow call to the next, so they are reset before this
  // window's own are set.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!w) {
    const char* why = nullptr;
    glfwGetError(&why);
    // The text behind why belongs to GLFW and lasts only until the next error or glfwTerminate, so
    // it is copied into error first.
    error = std::string("cannot create an OpenGL ES 3.0 window") + (why ? std::string(": ") + why : "") +
            "; run `tresses --headless`, or play the web build (`make serve`)";
    // The count has not been raised yet, so zero means no other window needs GLFW and it can be
    // shut down again.
    if (liveWindows == 0) glfwTerminate();
    return nullptr;
  }
  ++liveWindows;
  glfwMakeContextCurrent(w);
  glfwSwapInterval(1);
  auto window = std::unique_ptr<NativeWindow>(new NativeWindow(w));
  // The object lives on the heap, so this address stays right when the unique_ptr is returned and
  // moved.
  glfwSetWindowUserPointer(w, window.get());
  glfwSetMouseButtonCallback(w, onMouseButton);
  glfwSetCursorPosCallback(w, onCursor);
  glfwSetKeyCallback(w, onKey);
  glfwSetWindowFocusCallback(w, onFocus);
  return window;
}

NativeWindow::NativeWindow(GLFWwindow* window) : window_(window) {}

NativeWindow::~NativeWindow() {
  glfwDestroyWindow(window_);
  if (--liveWindows == 0) glfwTerminate();
}

bool NativeWindow::shouldClose() const { return glfwWindowShouldClose(window_); }
void NativeWindow::requestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }

void NativeWindow::pollEvents(Input& input) {
  input_ = &input;
  glfwPollEvents();
  input_ = nullptr;
}

void NativeWindow::swapBuffers() { glfwSwapBuffers(window_); }

int NativeWindow::framebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int NativeWindow::framebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

bool NativeWindow::minimised() const {
  return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) || framebufferWidth() == 0 || framebufferHeight() == 0;
}

double NativeWindow::now() const { return glfwGetTime(); }
void NativeWindow::setVsync(bool on) { glfwSwapInterval(on ? 1 : 0); }

namespace {
// Cursor position in framebuffer pixels, origin at the bottom-left.
vec2 cursorPixels(GLFWwindow* w, double x, double y) {
  int ww = 1, wh = 1, fw = 1, fh = 1;
  glfwGetWindowSize(w, &ww, &wh);
  glfwGetFramebufferSize(w, &fw, &fh);
  const double sx = ww > 0 ? double(fw) / ww : 1.0;
  const double sy = wh > 0 ? double(fh) / wh : 1.0;
  // GLFW measures y downwards from the top in window units, so it is scaled and then flipped. With
  // a 540 x 960 window on a 1080 x 1920 framebuffer, the cursor at (100, 200) becomes (200, 1920 -
  // 400) = (200, 1520).
  return vec2(float(x * sx), float(fh - y * sy));
}
}  // namespace

void NativeWindow::onMouseButton(GLFWwindow* w, int button, int action, int) {
  auto* self = static_cast<NativeWindow*>(glfwGetWindowUserPointer(w));
  if (!self || !self->input_ || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  const vec2 p = cursorPixels(w, x, y);
  // Checking mouseDown_ keeps touches paired: a release that follows a focus loss, where the touch
  // was already cancelled, does not end finger 0 a second time.
  if (action == GLFW_PRESS && !self->mouseDown_) {
    self->mouseDown_ = true;
    self->input_->touchDown(kMouseFinger, p);
  } else if (action == GLFW_RELEASE && self->mouseDown_) {
    self->mouseDown_ = false;
    self->input_->touchUp(kMouseFinger, p);
  }
}

void NativeWindow::onCursor(GLFWwindow* w, double x, double y) {
  auto* self = static_cast<NativeWindow*>(glfwGetWindowUserPointer(w));
  if (!self || !self->input_ || !self->mouseDown_) return;
  self->input_->touchMove(kMouseFinger, cursorPixels(w, x, y));
}

void NativeWindow::onKey(GLFWwindow* w, int key, int, int action, int) {
  auto* self = static_cast<NativeWindow*>(glfwGetWindowUserPointer(w));
  // Auto-repeat is dropped, so a held key gives one pressKey rather than a stream of them.
  if (!self || !self->input_ || action == GLFW_REPEAT) return;
  const auto k = mapKey(key);
  if (!k) return;
  if (action == GLFW_PRESS) {
    self->input_->pressKey(*k);
  } else {
    self->input_->releaseKey(*k);
  }
}

void NativeWindow::onFocus(GLFWwindow* w, int focused) {
  auto* self = static_cast<NativeWindow*>(glfwGetWindowUserPointer(w));
  if (!self || focused || !self->input_) return;
  if (self->mouseDown_) {
    self->mouseDown_ = false;
    self->input_->touchCancel(kMouseFinger);
  }
  // Releases every Key without tracking which are held; this relies on the enumerators running
  // from 0 up to Count.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) self->input_->releaseKey(static_cast<Key>(k));
}

}  // namespace eng
