// NativeWindow: the desktop front end's window (GLFW, OpenGL ES 3.0 via EGL).
//
// Owns the GLFW window and its GL context (current on the calling thread
// from open() to destruction). pollEvents() turns GLFW events into raw
// eng::Input events: the left mouse button is finger 0 (pixel position with
// the origin at the bottom-left, in framebuffer pixels so high-DPI screens
// match the drawing), the keys A D G H K U X Z P, Space and Escape map to
// eng::Key. Losing focus releases every finger and key.
//
//     std::string error;
//     auto window = eng::NativeWindow::open(540, 960, "Tresses", error);
//     if (!window) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//     while (!window->shouldClose()) { window->pollEvents(input); ...; window->swapBuffers(); }
#pragma once

#include <memory>
#include <string>

struct GLFWwindow;

namespace eng {

class Input;

class NativeWindow {
 public:
  // Null with a one-line reason when no display or no GLES 3 context is available.
  static std::unique_ptr<NativeWindow> open(int width, int height, const std::string& title, std::string& error);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  bool shouldClose() const;
  void requestClose();
  // Feeds this frame's events into `input`.
  void pollEvents(Input& input);
  void swapBuffers();
  // Framebuffer size in pixels; 0 x 0 while minimised.
  int framebufferWidth() const;
  int framebufferHeight() const;
  bool minimised() const;
  // Seconds since the window opened (wall clock).
  double now() const;
  // Vertical sync on (default) or off.
  void setVsync(bool on);

 private:
  explicit NativeWindow(GLFWwindow* window);
  static void onMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void onCursor(GLFWwindow* w, double x, double y);
  static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void onFocus(GLFWwindow* w, int focused);

  GLFWwindow* window_;
  Input* input_ = nullptr;  // valid during pollEvents only
  bool mouseDown_ = false;
};

}  // namespace eng
