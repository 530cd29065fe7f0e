// The browser's side of the game's sound (eng::Audio's stream on
// emscripten's OpenAL, which plays through a Web Audio AudioContext).
//
// openWebAudio() opens it, with the device pause (a hidden page) reached
// directly rather than through alcGetProcAddress.
//
// Browsers keep an AudioContext suspended until the user interacts with the
// page. resumeAudioOnGestures() listens, for the life of the page, to the
// gestures that count as one (touchend, pointerup, mousedown, keydown; also
// touchstart, which some browsers accept) and resumes every suspended
// context there, so the tap that starts the run also starts the sound. It
// leaves a context alone while the page is hidden or the game has
// suspended the device (Audio::suspend, on hide).
//
//     auto audio = eng::openWebAudio(error);
//     eng::resumeAudioOnGestures();
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng {

// Never null; silent, with `error` set, when no device opens.
std::unique_ptr<Audio> openWebAudio(std::string& error);
void resumeAudioOnGestures();

}  // namespace eng
