// WAV files: mono 16-bit PCM, the format --audio-out writes; reading also
// takes several channels (mixed down to one), for measuring other mixes.
//
//     std::string error;
//     if (!eng::writeWav("mix.wav", samples, 44100, error)) print(error);
//     eng::WavData wav;
//     if (!eng::readWav("mix.wav", wav, error)) print(error);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Samples in [-1, 1] (clamped), rounded to 16 bits. False, with `error`,
// when the file cannot be written.
bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate, std::string& error);

struct WavData {
  std::vector<float> samples;  // mono, [-1, 1]
  int sampleRate = 0;
};
// 16-bit PCM only. False, with `error` naming what is wrong, for a file that
// cannot be read, is not a WAV or holds another format.
bool readWav(const std::string& path, WavData& wav, std::string& error);

}  // namespace eng
