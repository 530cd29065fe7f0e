/*
 * Turns browser events into calls on the Input, with positions converted through the canvas. Two
 * tables carry the state between events: one pairs browser pointers with finger ids, the other
 * lists held keys. A press adds an entry, moves and releases act only when an entry exists, and a
 * release removes it. Losing focus or calling releaseAll() empties both. The callbacks are static
 * and get their object back through the user data pointer.
 */
#include "engine/platform/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "engine/input/input.h"
#include "engine/platform/web/web_canvas.h"

// The canvas' top-left corner in window coordinates, for events that arrive
// at the window (a mouse button released outside the canvas).
EM_JS(void, tresses_canvas_origin, (const char* selector, double* out), {
  var c = document.querySelector(UTF8ToString(selector));
  var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
  HEAPF64[out >> 3] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
});

namespace eng {
namespace {

// The mouse shares the finger table with touches under an identifier no
// touch uses (touch identifiers are non-negative).
constexpr long kMousePointer = -1;

// Letters go by the character produced, so they follow the keyboard layout; the rest go by
// physical key code. A key with no mapping gives nullopt, which makes onKey() leave the event to
// the browser.
std::optional<Key> mapKey(const EmscriptenKeyboardEvent& e) {
  // Named keys have longer strings; without the length test "Alt" would be read as the letter a.
  // Space also has a one-character string, but it matches no case and goes on to the code test.
  if (std::strlen(e.key) == 1) {
    switch (std::tolower(static_cast<unsigned char>(e.key[0]))) {
      case 'a': return Key::A;
      case 'd': return Key::D;
      case 'g': return Key::G;
      case 'h': return Key::H;
      case 'k': return Key::K;
      case 'u': return Key::U;
      case 'x': return Key::X;
      case 'z': return Key::Z;
      case 'p': return Key::P;
      default: break;
    }
  }
  const std::string_view code = e.code;
  if (code == "Space") return Key::Space;
  if (code == "Escape") return Key::Escape;
  if (code == "ArrowLeft") return Key::Left;
  if (code == "ArrowRight") return Key::Right;
  return std::nullopt;
}


}  // namespace

WebInput::WebInput(Input& input, const WebCanvas& canvas) : input_(input), canvas_(canvas) {
  const char* target = WebCanvas::kSelector;
  emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
  // Moves and releases are watched on the window, so a drag that leaves the canvas still continues
  // and ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

WebInput::~WebInput() {
  const char* target = WebCanvas::kSelector;
  // A null callback unregisters the handler; one left behind would be called with a pointer to a
  // destroyed object.
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

int WebInput::beginFinger(long pointer) {
  if (const int known = findFinger(pointer); known >= 0) return known;
  // Takes the lowest id not in use: with 0 and 2 held, the new finger gets 1. Ids stay fixed while
  // held, so lifting one finger does not renumber the others.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  fingers_.emplace_back(pointer, id);
  return id;
}

int WebInput::findFinger(long pointer) const {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == pointer; });
  return it == fingers_.end() ? -1 : it->second;
}

void WebInput::endFinger(long pointer) {
  std::erase_if(fingers_, [&](const auto& f) { return f.first == pointer; });
}

int WebInput::onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& self = *static_cast<WebInput*>(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that are merely resting; only the changed ones caused it.
    if (!t.isChanged) continue;
    const vec2 p = self.canvas_.toPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        self.input_.touchDown(self.beginFinger(t.identifier), p);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (const int id = self.findFinger(t.identifier); id >= 0) self.input_.touchMove(id, p);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        if (const int id = self.findFinger(t.identifier); id >= 0) self.input_.touchUp(id, p);
        self.endFinger(t.identifier);
        break;
      default:  // cancelled by the browser (a system gesture, an alert)
        if (const int id = self.findFinger(t.identifier); id >= 0) self.input_.touchCancel(id);
        self.endFinger(t.identifier);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or synthetic mouse events
}

int WebInput::onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto& self = *static_cast<WebInput*>(data);
  const int id = self.findFinger(kMousePointer);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    // Only the left button makes a finger, and another press while it is down is ignored.
    if (e->button != 0 || id >= 0) return EM_FALSE;
    const vec2 p = self.canvas_.toPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    self.input_.touchDown(self.beginFinger(kMousePointer), p);
    return EM_TRUE;
  }
  if (id < 0) return EM_FALSE;  // moves without the button: nothing to report
  double origin[2] = {0.0, 0.0};
  // Window events are not measured from the canvas, so its corner is subtracted: clientX 150 with
  // the canvas at 100 gives 50. The corner is read again for each event, since scrolling or layout
  // can move it.
  tresses_canvas_origin(WebCanvas::kSelector, origin);
  const vec2 p = self.canvas_.toPixels(static_cast<double>(e->clientX) - origin[0],
                                       static_cast<double>(e->clientY) - origin[1]);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    self.input_.touchMove(id, p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
    self.input_.touchUp(id, p);
    self.endFinger(kMousePointer);
  }
  return EM_FALSE;
}

int WebInput::onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  auto& self = *static_cast<WebInput*>(data);
  const bool shortcut = e->ctrlKey || e->altKey || e->metaKey;
  // Only presses are refused here. A release still goes through with a modifier down, so a key
  // pressed before Ctrl does not stay held.
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && shortcut) return EM_FALSE;
  const auto key = mapKey(*e);
  if (!key) return EM_FALSE;
  const int k = static_cast<int>(*key);
  const bool held = std::find(self.heldKeys_.begin(), self.heldKeys_.end(), k) != self.heldKeys_.end();
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    // Auto-repeat sends more keydown events for one press. Testing repeat as well as the table
    // matters after releaseAll(): a key still physically down then does not press again.
    if (!held && !e->repeat) {
      self.heldKeys_.push_back(k);
      self.input_.pressKey(*key);
    }
  } else if (held) {
    std::erase(self.heldKeys_, k);
    self.input_.releaseKey(*key);
  }
  return EM_TRUE;
}

int WebInput::onBlur(int, const EmscriptenFocusEvent*, void* data) {
  static_cast<WebInput*>(data)->releaseAll();
  return EM_FALSE;
}

// Each entry is reported before its table is cleared. Later moves and releases from the same
// pointers or keys find no entry and are dropped.
void WebInput::releaseAll() {
  for (const auto& [pointer, id] : fingers_) input_.touchCancel(id);
  fingers_.clear();
  for (int k : heldKeys_) input_.releaseKey(static_cast<Key>(k));
  heldKeys_.clear();
}

}  // namespace eng
