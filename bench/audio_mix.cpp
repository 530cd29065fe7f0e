// The sound's cost: the mixer (voices, buses and the true-peak limiter)
// mixing one 60 Hz frame (735 samples) with the music and N effects
// playing, against the 16.7 ms budget; and a whole game frame with its sound
// board live (effects, loops and music as a run plays them), with the heap
// allocations it makes (the aim is none: playing a sound takes a voice from
// a fixed pool). Mixed into memory, as --audio-out does, so no sound card is
// needed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/sound/sound_bank.h"

#include "tests/support/heap_counter.h"

using heap_counter::allocations;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr std::size_t kFrameSamples = eng::kAudioSampleRate / 60;

std::unique_ptr<eng::Audio> loopback() {
  std::string error;
  auto audio = eng::Audio::openLoopback(eng::kAudioSampleRate, error);
  if (!audio->live()) throw std::runtime_error(error);
  return audio;
}

void budget(benchmark::State& state, double seconds, long allocs) {
  const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["budget_used"] = ms / (1000.0 / 60.0);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// The music and `effects` looping one-shots, mixed a frame at a time.
void mixFrame(benchmark::State& state) {
  auto audio = loopback();
  const eng::SoundId music = audio->addSound(makeMusic(Loop::MusicEarly));
  const eng::SoundId coin = audio->addSound(makeSound(Sound::Coin));
  audio->play(music, {.gain = 0.45f, .loop = true});
  for (int i = 0; i < state.range(0); ++i) audio->play(coin, {.pitch = 1.0f + 0.05f * static_cast<float>(i), .loop = true});
  std::vector<float> out(kFrameSamples);
  double seconds = 0.0;
  const long before = allocations.load();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    audio->render(out);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(out.data());
  }
  budget(state, seconds, allocations.load() - before);
}

// The first level run again and again, its sound mixed after every frame.
void gameFrameWithSound(benchmark::State& state) {
  auto audio = loopback();
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in(engine.scene());  // the bench reads the game between frames
  engine.scene().setSystem<eng::Audio>(audio.get());
  tresses::GameSetup setup;
  tresses::GameOptions& options = setup.game;
  options.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels/01_first_steps.json";
  std::string error;
  if (!tresses::assembleGame(engine, setup, error)) throw std::runtime_error(error);
  std::vector<float> out(kFrameSamples);
  auto frame = [&] {
    engine.frame(kFrame);
    audio->render(out);
  };
  // Steady play: the run holds a finger from the start, so it goes through
  // gates, flights and the tower hair; a lose or win screen ends the timing.
  for (int i = 0; i < 30; ++i) frame();
  engine.input().touchDown(0, {540, 300});
  for (int i = 0; i < 60; ++i) frame();
  double seconds = 0.0;
  long allocs = 0;
  for (auto _ : state) {
    if (global::gameStatus() != status::play) {
      state.SkipWithError("the run ended before the timing did");
      break;
    }
    const long before = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocs += allocations.load() - before;
  }
  budget(state, seconds, allocs);
}

}  // namespace

BENCHMARK(mixFrame)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(gameFrameWithSound)->Iterations(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
