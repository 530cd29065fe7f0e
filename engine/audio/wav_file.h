// WAV files: mono 16-bit PCM, the format --audio-out writes.
//
//     std::string error;
//     if (!eng::writeWav("mix.wav", samples, 44100, error)) print(error);
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace eng {

// Samples in [-1, 1] (clamped), rounded to 16 bits. False, with `error`,
// when the file cannot be written.
bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate, std::string& error);

}  // namespace eng
