/*
 * Checks that float samples survive the trip to a 16-bit WAV file and back, and that failures are
 * explained. The written bytes are first decoded by hand, so the layout is pinned without relying
 * on the reader; only then does a round trip use both directions. Damaged copies of one good file
 * then drive the reader's error messages. Files go to the temporary directory under names holding
 * the process id, so test processes running at once do not overwrite each other's.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

TEST(WavFile, WritesMono16BitPcmWithItsRateAndLength) {
  const auto path = std::filesystem::temp_directory_path() / ("tresses-wav-" + std::to_string(::getpid()) + ".wav");
  // The last sample lies beyond full scale on purpose, to force the clamp.
  const std::vector<float> samples{0.0f, 0.5f, -1.0f, 2.0f};
  std::string error;
  ASSERT_TRUE(eng::writeWav(path.string(), samples, 44100, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // A 44-byte header and four samples of two bytes. It must hold before the reads below, which
  // index up to byte 51.
  ASSERT_EQ(b.size(), 44u + 8u);
  // Low byte first: 0x44 then 0xAC gives 68 + 172 * 256 = 44100.
  auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return static_cast<unsigned>(u16(at) | (u16(at + 2) << 16)); };
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u16(20), 1);       // PCM
  EXPECT_EQ(u16(22), 1);       // mono
  EXPECT_EQ(u32(24), 44100u);  // rate
  EXPECT_EQ(u16(34), 16);      // bits
  EXPECT_EQ(u32(40), 8u);      // data bytes
  // The cast restores the sign: the bytes 01 80 read as 32769 and become -32767.
  const auto sample = [&](int i) { return static_cast<std::int16_t>(u16(44 + 2 * i)); };
  EXPECT_EQ(sample(0), 0);
  // 0.5 * 32767 is 16383.5, so this expects rounding; cutting off the fraction would give 16383.
  EXPECT_EQ(sample(1), 16384);
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767) << "clamped, not wrapped";
}

TEST(WavFile, AnUnwritablePathSaysWhy) {
  std::string error;
  EXPECT_FALSE(eng::writeWav("/nonexistent-dir/x.wav", std::vector<float>{0.0f}, 44100, error));
  EXPECT_FALSE(error.empty());
}

TEST(WavFile, ReadsBackWhatItWritesAndSaysWhatIsWrongWithOtherFiles) {
  const auto dir = std::filesystem::temp_directory_path() / ("tresses-wav-read-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<float> samples{0.0f, 0.5f, -0.25f, 1.0f};
  std::string error;
  ASSERT_TRUE(eng::writeWav((dir / "mono.wav").string(), samples, 22050, error)) << error;
  eng::WavData wav;
  ASSERT_TRUE(eng::readWav((dir / "mono.wav").string(), wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, 22050);
  ASSERT_EQ(wav.samples.size(), samples.size());
  // One 16-bit step is about 0.00003, so the tolerance covers the rounding but not a wrong scale.
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(wav.samples[i], samples[i], 1e-4f) << i;

  std::vector<char> bytes;
  {
    std::ifstream in(dir / "mono.wav", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Changes a copy, so each bad file differs from the good one in a single way. The temporary
  // stream closes at the end of its statement, so the file is complete before its path is
  // returned.
  const auto variant = [&](const char* name, auto change) {
    std::vector<char> b = bytes;
    change(b);
    std::ofstream(dir / name, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    return (dir / name).string();
  };
  // Byte 20 begins the format tag checked as 1 above, and cutting at 36 bytes ends the file just
  // before its data chunk header.
  const struct {
    std::string path;
    const char* message;
  } bad[] = {
      {(dir / "missing.wav").string(), "No such file"},
      {variant("text.wav", [](std::vector<char>& b) { std::memcpy(b.data(), "TEXT", 4); }), "not a WAV file"},
      {variant("float.wav", [](std::vector<char>& b) { b[20] = 3; }), "only 16-bit PCM"},
      {variant("cut.wav", [](std::vector<char>& b) { b.resize(36); }), "no sound data"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(eng::readWav(c.path, wav, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}
