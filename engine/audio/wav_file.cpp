/*
 * Writes float samples as a mono 16-bit WAV: a 44-byte header, then the data, all numbers going
 * through put16 so they come out little-endian on any host. The header sizes are worked out from
 * the sample count first, so nothing is patched afterwards.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. 100 samples give
  // 200 + 36 = 236.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);                                       // format chunk size
  put16(out, 1);                                        // PCM
  put16(out, 1);                                        // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes a second
  put16(out, 2);                                        // bytes a frame
  put16(out, 16);                                       // bits a sample
  out.write("data", 4);
  put32(out, bytes);
  for (const float s : samples) {
    // 1.0 becomes 32767 and -1.0 becomes -32767, so the scale is symmetric about zero.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  }
  // Pushes out buffered bytes, so that a late write failure shows in the test below.
  out.flush();
  if (!out) {
    error = "write failed";
    return false;
  }
  return true;
}

}  // namespace eng
