// The sound's figures, one row a WAV file or, without arguments, one row a
// sound of the game's bank: K-weighted integrated loudness (LUFS), true peak
// (dBTP, 4x oversampled), the share of energy below 200 Hz, the loss through
// a 500 Hz high-pass (a phone speaker, roughly) and the DC offset; each
// music loop also by halves.
//
//     bench_audio_figures mix.wav other.wav
//     bench_audio_figures --from 2.5 --to 5 mix.wav   # that stretch of the files after it
//     bench_audio_figures            # every effect, loop and music
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_figures.h"
#include "engine/audio/wav_file.h"
#include "game/sound/sound_bank.h"

namespace {

void header() {
  std::printf("%-28s %8s %8s %7s %8s %9s %7s\n", "sound", "seconds", "LUFS", "dBTP", "<200Hz", "HPF500dB", "DC");
}

void row(const std::string& name, std::span<const float> samples, int rate) {
  const eng::SoundFigures f = eng::measureSound(samples, rate);
  std::printf("%-28s %8.2f %8.1f %7.2f %7.0f%% %9.1f %7.4f\n", name.c_str(),
              static_cast<double>(samples.size()) / rate, f.loudness, f.truePeak, 100.0 * f.lowShare,
              f.highPassLoss, f.dc);
}

}  // namespace

int main(int argc, char** argv) {
  header();
  if (argc > 1) {
    int code = 0;
    double from = 0.0, to = -1.0;
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if ((arg == "--from" || arg == "--to") && i + 1 < argc) {
        (arg == "--from" ? from : to) = std::atof(argv[++i]);
        continue;
      }
      eng::WavData wav;
      std::string error;
      if (!eng::readWav(argv[i], wav, error)) {
        std::fprintf(stderr, "bench_audio_figures: %s: %s\n", argv[i], error.c_str());
        code = 1;
        continue;
      }
      const std::size_t size = wav.samples.size();
      const auto at = [&](double seconds) { return std::min(size, static_cast<std::size_t>(seconds * wav.sampleRate)); };
      const std::size_t first = at(from), last = to < 0.0 ? size : std::max(first, at(to));
      row(argv[i], std::span<const float>(wav.samples).subspan(first, last - first), wav.sampleRate);
    }
    return code;
  }
  for (int i = 0; i < kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    row(std::string(soundName(sound)), makeSound(sound), eng::kAudioSampleRate);
  }
  for (int i = 0; i < kLoopCount; ++i) {
    const auto loop = static_cast<Loop>(i);
    const std::vector<float> samples = makeLoop(loop);
    row(std::string(loopName(loop)), samples, eng::kAudioSampleRate);
    if (!isMusic(loop)) continue;
    // A tune's two halves (without and with its melody) should be about as loud.
    const std::span<const float> all(samples);
    row("  first half", all.first(all.size() / 2), eng::kAudioSampleRate);
    row("  second half", all.subspan(all.size() / 2), eng::kAudioSampleRate);
  }
  return 0;
}
