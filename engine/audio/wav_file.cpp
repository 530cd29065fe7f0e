/*
 * Converts between float samples and 16-bit PCM WAV bytes, put together and taken apart with
 * shifts so the host's byte order does not matter. Writing streams a fixed 44-byte header and then
 * the samples. Reading loads the whole file and walks its chunks: a format chunk must supply the
 * channel count and rate before the data chunk can be decoded, and decoding that chunk ends the
 * walk.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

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
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, so 100 samples
  // give 236.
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
    // The signed step keeps the two's complement pattern: -1.0 becomes -32767 and is stored as
    // 0x8001.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  }
  // Pushes buffered bytes out now, so a late failure such as a full disk is seen by the check
  // below.
  out.flush();
  if (!out) {
    error = "write failed";
    return false;
  }
  return true;
}

namespace {

// Works from the highest byte down: bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller
// keeps at + bytes within b.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

}  // namespace

bool readWav(const std::string& path, WavData& wav, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  int channels = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = le(b, at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk claiming more than the file holds is cut at the file's end, so a truncated recording
    // still yields its whole frames.
    const std::size_t end = body + std::min<std::size_t>(size, b.size() - body);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && end - body >= 16) {
      if (le(b, body, 2) != 1 || le(b, body + 14, 2) != 16) {
        error = "only 16-bit PCM WAV files are read";
        return false;
      }
      channels = static_cast<int>(le(b, body + 2, 2));
      wav.sampleRate = static_cast<int>(le(b, body + 4, 4));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (channels <= 0 || wav.sampleRate <= 0) {
        error = "the WAV file's data comes before a usable format chunk";
        return false;
      }
      const std::size_t frames = (end - body) / (2u * static_cast<std::size_t>(channels));
      wav.samples.assign(frames, 0.0f);
      for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
          sum += static_cast<float>(static_cast<std::int16_t>(le(b, body + 2 * (f * channels + c), 2))) / 32768.0f;
        }
        wav.samples[f] = sum / static_cast<float>(channels);
      }
      return true;
    }
    // Chunks are padded to an even length and size leaves the pad byte out: a 5-byte body moves on
    // by 6.
    at = body + size + (size & 1u);
  }
  error = "the WAV file has no sound data";
  return false;
}

}  // namespace eng
