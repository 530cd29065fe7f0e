// Audio: the game's sound output on OpenAL, one API on every front end.
//
// Owns one OpenAL device and context, the sound buffers uploaded to it and
// a fixed pool of voices (OpenAL sources) made when it opens, so playing,
// stopping and fading allocate nothing. Natively it is OpenAL Soft: a real
// output device (open) or a loopback device that mixes into memory on
// request (openLoopback: tests and --audio-out, no sound card needed). In a
// browser it is emscripten's OpenAL on Web Audio.
//
// An Audio that could not open a device is silent: every call still works
// and does nothing, so the game never checks for sound. `live()` tells.
//
// Two pauses, independent of each other:
//   setPaused   the game is paused: voices playing now hold their place and
//               go on when unpaused, but for those started throughPause (a
//               button click in a pause menu); sounds started meanwhile play
//   suspend     the window or page is hidden: the whole device stops
// Owned by the front end; registered in the scene as a system and must
// outlive the scene (components stop their voices when destroyed).
//
//     std::string error;
//     auto audio = eng::Audio::open(error);   // error: one line when silent
//     eng::SoundId coin = audio->addSound(samples);
//     audio->play(coin, {.gain = 0.8f, .pitch = 1.5f});
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Every buffer is mono at this rate; the synthesizer renders at it.
inline constexpr int kAudioSampleRate = 44100;

struct SoundId {
  int index = -1;
  bool valid() const { return index >= 0; }
};

// A playing (or finished) voice. Stale once its voice is reused: calls on it
// are then ignored.
struct Voice {
  int index = -1;
  std::uint32_t generation = 0;
};

struct PlayOptions {
  float gain = 1.0f;
  float pitch = 1.0f;  // playback rate: 2 is an octave up
  bool loop = false;
  bool throughPause = false;  // keeps playing while setPaused holds the rest (menu clicks)
};

class Audio {
 public:
  static constexpr int kVoices = 24;

  // The system's default output. Never null: without a device (none, or
  // OpenAL failing) the Audio is silent and `error` says why in one line.
  static std::unique_ptr<Audio> open(std::string& error);
  // Mixes into memory at `sampleRate`, mono, when render() asks;
  // silent (and `error` set) where the loopback extension is missing.
  static std::unique_ptr<Audio> openLoopback(int sampleRate, std::string& error);
  // No device at all: for programs that play nothing.
  static std::unique_ptr<Audio> silent();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool live() const { return context_ != nullptr; }
  bool loopback() const { return loopback_; }

  // Uploads mono samples in [-1, 1] at kAudioSampleRate (clamped, kept as
  // 16-bit). Done at start-up; an invalid id when silent.
  SoundId addSound(std::span<const float> samples);

  // Starts a sound on a free voice; when every voice is busy the one-shot
  // that started first gives up its voice. An invalid sound gives a stale voice.
  Voice play(SoundId sound, PlayOptions options = {});
  void stop(Voice voice);
  void setGain(Voice voice, float gain);
  void setPitch(Voice voice, float pitch);
  bool playing(Voice voice) const;  // playing or held by setPaused

  // Scales everything (0 is silence). Starts at 1.
  void setMasterGain(float gain);
  float masterGain() const { return masterGain_; }
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void suspend(bool suspended);
  bool suspended() const { return suspended_; }

  // Loopback only: mixes the next samples into `out` (mono, [-1, 1]); zeros
  // elsewhere. Float, so silence stays exactly zero (no dither).
  void render(std::span<float> out);

 private:
  struct Device;  // the OpenAL handles and extension entry points
  struct VoiceSlot {
    unsigned source = 0;
    std::uint32_t generation = 0;
    std::uint64_t started = 0;  // play order, for taking the oldest voice
    bool looping = false;
    bool throughPause = false;
    bool held = false;          // paused by setPaused, to go on after it
  };

  Audio();
  bool start(std::string& error);  // the context, the voices, the listener
  VoiceSlot* slot(Voice voice);
  const VoiceSlot* slot(Voice voice) const;
  int freeVoice();

  std::unique_ptr<Device> device_;
  void* context_ = nullptr;
  bool loopback_ = false;
  std::array<VoiceSlot, kVoices> voices_{};
  std::vector<unsigned> buffers_;
  std::uint64_t plays_ = 0;
  float masterGain_ = 1.0f;
  bool paused_ = false;
  bool suspended_ = false;
};

}  // namespace eng
