#include "engine/platform/web/web_audio.h"

#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <string_view>

// emscripten's OpenAL has these without alcGetProcAddress, whose table of
// every entry (microphone capture included) would come into the page.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice*);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice*);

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

namespace {

void* pauseEntry(void*, const char* name) {
  const std::string_view wanted(name);
  if (wanted == "alcDevicePauseSOFT") return reinterpret_cast<void*>(&emscripten_alcDevicePauseSOFT);
  if (wanted == "alcDeviceResumeSOFT") return reinterpret_cast<void*>(&emscripten_alcDeviceResumeSOFT);
  return nullptr;
}

}  // namespace

std::unique_ptr<Audio> openWebAudio(std::string& error) { return Audio::open(error, pauseEntry); }

void resumeAudioOnGestures() { tresses_resume_audio_on_gestures(); }

}  // namespace eng
