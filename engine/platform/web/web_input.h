// WebInput: the browser's touch, mouse and keyboard events as eng::Input.
//
// Registers html5 callbacks when constructed and removes them when
// destroyed; the Input and the canvas must outlive it. Every finger of a
// multi-touch screen is reported with its own small finger id (the lowest
// one free, reused after release, as phones number fingers); a mouse with
// its left button down is one more finger, so on a desktop browser it is
// finger 0. Positions are drawing-buffer pixels, origin bottom-left. Keys
// A D G H K U X Z P (by the letter printed on them), Space, Escape and the
// arrows map to eng::Key; key presses with Ctrl, Alt or Meta are left to
// the browser. Touch and mapped key events are consumed (no scrolling,
// zooming or synthetic mouse clicks). Losing focus releases everything.
//
//     eng::WebInput input(engine.input(), *canvas);
//     ... engine.frame(dt) reads it ...
//     input.releaseAll();   // page hidden
#pragma once

#include <utility>
#include <vector>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace eng {

class Input;
class WebCanvas;

class WebInput {
 public:
  WebInput(Input& input, const WebCanvas& canvas);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Cancels every finger and releases every key.
  void releaseAll();

 private:
  static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static int onBlur(int type, const EmscriptenFocusEvent* event, void* self);

  // Browser pointer identifier -> finger id.
  int beginFinger(long pointer);
  int findFinger(long pointer) const;
  void endFinger(long pointer);

  Input& input_;
  const WebCanvas& canvas_;
  std::vector<std::pair<long, int>> fingers_;
  std::vector<int> heldKeys_;
};

}  // namespace eng
