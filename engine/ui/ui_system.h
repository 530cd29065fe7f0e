// UiSystem: the canvases of a scene, their touches and their drawing.
//
// Owns the list of live canvases (they register themselves, see
// engine/ui/canvas.h), the presses in progress and the immediate-mode labels
// (engine/ui/gui.h); borrows the font the renderer was given (may be null:
// headless runs lay nothing out but still read texts back). Registered in
// the scene as a system by the Engine; needs no GL.
//
// Touches (processInput, phase 1 of the frame, right after the input frame
// begins): a touch that begins on an interactable element belongs to the UI
// and its finger is claimed in eng::Input, so game controls skip it. The
// element is found by the topmost raycast-target graphic under the finger
// (draw order: later siblings over earlier ones, children over parents,
// higher canvas sortOrder over lower) and the nearest Button or Toggle at or
// above it; graphics under a group with blocksRaycasts false or alpha 0 are
// not hit, and a selectable under a non-interactable group does not take the
// touch. A Button clicks and a Toggle flips when the finger is released
// inside the element's rectangle.
//
//     ui.processInput(scene, input);       // phase 1
//     ui.press(scene, "RetryButton");      // a scripted tap by object name
//     ui.buildDrawList(scene, list);       // phase 10, for the renderer
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Scene;
class Input;
class Canvas;
class Font;
class Graphic;
class Selectable;

class UiSystem {
 public:
  UiSystem();

  void processInput(Scene& scene, Input& input);
  // Clicks the button (or toggles the toggle) on the object of that name, as
  // a scripted tap would; false when there is no such interactable element.
  bool press(Scene& scene, std::string_view objectName);
  // Clears `out` and fills it with every live canvas in draw order, then
  // this frame's immediate labels, in screen pixels (canvasSize = screen).
  void buildDrawList(Scene& scene, UiDrawList& out);

  // The topmost raycast target under a screen point, or null.
  Graphic* raycast(Scene& scene, vec2 screenPoint);
  // The interactable selectable a touch beginning there would press, or null.
  Selectable* selectableAt(Scene& scene, vec2 screenPoint);

  // Runs whenever a tap or press() clicks a button or flips a toggle, before
  // the widget's own listeners (a click sound for every button).
  UiEvent<> onActivate;

  Gui& gui() { return gui_; }
  // The font text is laid out with; not owned, must outlive its use here.
  void setFont(const Font* font) { font_ = font; }
  const Font* font() const { return font_; }

  // Called by Canvas when it becomes live / stops being live.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

 private:
  struct Press {
    int fingerId;
    Ref<Selectable> target;
  };

  // The scene's live root canvases in draw order, into canvasOrder_.
  const std::vector<Canvas*>& canvasesInOrder(Scene& scene);
  void release(Press& press, vec2 position, bool completed);
  void activate(Selectable& s);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> canvasOrder_;
  std::vector<Press> presses_;
  Gui gui_;
  const Font* font_ = nullptr;
};

}  // namespace eng
