// The desktop's sound output: eng::Audio on the system's default device,
// with the sound libraries' own complaints kept off the terminal while it
// opens (ALSA and OpenAL Soft print several lines on a machine without a
// sound card; the caller prints the one line that matters).
//
//     std::string error;
//     auto audio = eng::openNativeAudio(error);
//     if (!error.empty()) fprintf(stderr, "tresses: %s\n", error.c_str());
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng {

// Never null; silent, with `error` set, when no device opens.
std::unique_ptr<Audio> openNativeAudio(std::string& error);

}  // namespace eng
