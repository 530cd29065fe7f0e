/*
 * Installs document listeners that resume suspended audio contexts from inside a user's gesture.
 */
#include "engine/platform/web/web_audio.h"

#include <emscripten/emscripten.h>

// AL is emscripten's OpenAL state in the page's module scope.
EM_JS(void, tresses_resume_audio_on_gestures, (), {
  var resume = function() {
    if (typeof AL === "undefined" || AL.paused || document.hidden) return;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state === "suspended") ctx.audioCtx.resume();
    }
  };
  ["touchstart", "touchend", "pointerup", "mousedown", "keydown"].forEach(function(type) {
    // Listens in the capture phase, so a handler on the target that stops propagation does not
    // hide the gesture.
    document.addEventListener(type, resume, true);
  });
});

namespace eng {

void resumeAudioOnGestures() { tresses_resume_audio_on_gestures(); }

}  // namespace eng
