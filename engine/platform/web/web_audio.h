// The browser's side of the game's sound (eng::Audio on emscripten's OpenAL,
// which plays through a Web Audio AudioContext).
//
// Browsers keep an AudioContext suspended until the user interacts with the
// page. resumeAudioOnGestures() listens, for the life of the page, to the
// gestures that count as one (touchend, pointerup, mousedown, keydown; also
// touchstart, which some browsers accept) and resumes every suspended
// context there, so the tap that starts the run also starts the sound. It
// leaves a context alone while the page is hidden or the game has
// suspended the device (Audio::suspend, on hide).
//
//     auto audio = eng::Audio::open(error);
//     eng::resumeAudioOnGestures();
#pragma once

namespace eng {

void resumeAudioOnGestures();

}  // namespace eng
