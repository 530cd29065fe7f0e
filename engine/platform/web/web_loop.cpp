/*
 * Drives the game from a chain of animation frames, each requesting the next, and breaks the chain
 * while the page is hidden. Visibility changes, pagehide and pageshow all end in setHidden(),
 * which acts only on a change of state, so overlapping events do not run a hook twice.
 */
#include "engine/platform/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// Leaving the page (reload, navigation, closing the tab) does not always
// turn it hidden first; pagehide always comes, and pageshow when a page
// comes back from the back-forward cache.
EM_JS(void, tresses_watch_page_lifecycle, (void* loop), {
  window.addEventListener("pagehide", function() { _tresses_page_lifecycle(loop, 1); });
  window.addEventListener("pageshow", function() { _tresses_page_lifecycle(loop, document.hidden ? 1 : 0); });
});

extern "C" EMSCRIPTEN_KEEPALIVE void tresses_page_lifecycle(void* loop, int hidden) {
  eng::WebLoop::pageLifecycle(loop, hidden != 0);
}

namespace eng {

WebLoop::WebLoop(Hooks hooks) : hooks_(std::move(hooks)) {}

WebLoop::~WebLoop() {
  if (request_) emscripten_cancel_animation_frame(request_);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebLoop::start() {
  if (started_) return;
  started_ = true;
  emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
  tresses_watch_page_lifecycle(this);
  EmscriptenVisibilityChangeEvent state;
  // Visibility events report only changes, so a page opened in the background has to be detected
  // here; its first frame is then requested when it is shown.
  if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.hidden) {
    setHidden(true);
    return;
  }
  request();
}

void WebLoop::request() {
  if (!request_) request_ = emscripten_request_animation_frame(onAnimationFrame, this);
}

int WebLoop::onAnimationFrame(double millis, void* data) {
  auto& self = *static_cast<WebLoop*>(data);
  // This request has fired, so its id is cleared first; otherwise request() would take it for one
  // still pending and the loop would stop.
  self.request_ = 0;
  if (self.paused_) return EM_FALSE;
  const int target = self.hooks_.targetFrameRate ? self.hooks_.targetFrameRate() : -1;
  const double seconds = self.pacer_.tick(millis / 1000.0, target);
  // A negative time means this animation frame is skipped; the next is requested either way.
  if (seconds >= 0.0) {
    self.hooks_.frame(seconds);
    ++self.frames_;
  }
  self.request();
  return EM_FALSE;
}

int WebLoop::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  static_cast<WebLoop*>(data)->setHidden(event->hidden);
  return EM_FALSE;
}

void WebLoop::pageLifecycle(void* loop, bool hidden) { static_cast<WebLoop*>(loop)->setHidden(hidden); }

void WebLoop::setHidden(bool hidden) {
  if (hidden == paused_) return;
  paused_ = hidden;
  if (hidden) {
    if (request_) emscripten_cancel_animation_frame(request_);
    request_ = 0;
    if (hooks_.hidden) hooks_.hidden();
    return;
  }
  pacer_.restart();
  if (hooks_.shown) hooks_.shown();
  request();
}

}  // namespace eng
