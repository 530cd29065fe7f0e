// Audio: the game's sound output, one API on every front end.
//
// Everything is mixed in software by a Mixer (voices, the effects and music
// buses, fades, a true-peak limiter), so a recording, a desktop and a
// browser hear the same mix. Where it goes:
//   openLoopback  into memory when render() asks (tests, --audio-out; no
//                 sound card, no OpenAL);
//   open          a real device through OpenAL (OpenAL Soft natively,
//                 emscripten's on Web Audio in a browser): one streaming
//                 source that update() keeps a few blocks ahead.
//
// An Audio that could not open a device is silent: every call still works
// and does nothing, so the game never checks for sound. `live()` tells.
//
// Two pauses, independent of each other:
//   setPaused   the game is paused: voices playing now fade out and hold
//               their place, and fade back in when unpaused, but for those
//               started throughPause (a button click in a pause menu);
//               sounds started meanwhile play
//   suspend     the window or page is hidden: the whole device stops
// Owned by the front end; registered in the scene as a system and must
// outlive the scene (components stop their voices when destroyed).
//
//     std::string error;
//     auto audio = eng::openNativeAudio(error);   // error: one line when silent
//     eng::SoundId coin = audio->addSound(samples);
//     audio->play(coin, {.gain = 0.8f, .pitch = 1.5f});
//     audio->update();                            // once a frame
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/audio/mixer.h"

namespace eng {

// How a platform reaches an OpenAL extension's entry point by name (for
// ALC_SOFT_pause_device); null where it has none.
using AlcProcLookup = void* (*)(void* device, const char* name);

class Audio {
 public:
  static constexpr int kVoices = Mixer::kVoices;

  // The system's default output, its device pause reached through `lookup`
  // (see engine/platform). Never null: without a device (none, or OpenAL
  // failing) the Audio is silent and `error` says why in one line.
  static std::unique_ptr<Audio> open(std::string& error, AlcProcLookup lookup);
  // Mixes into memory at `sampleRate` when render() asks. `error` is kept
  // for callers that treat every output alike: this one always opens.
  static std::unique_ptr<Audio> openLoopback(int sampleRate, std::string& error);
  // No device at all: for programs that play nothing.
  static std::unique_ptr<Audio> silent();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool live() const { return mixer_ != nullptr; }
  bool loopback() const { return live() && !device_; }

  // Keeps mono samples in [-1, 1] at kAudioSampleRate (clamped). Done at
  // start-up; an invalid id when silent.
  SoundId addSound(std::span<const float> samples);

  Voice play(SoundId sound, PlayOptions options = {});
  void stop(Voice voice);
  void setGain(Voice voice, float gain);
  void setPitch(Voice voice, float pitch);
  bool playing(Voice voice) const;

  // Scales everything (0 is silence). Starts at 1.
  void setMasterGain(float gain, float seconds = Mixer::kFadeSeconds);
  float masterGain() const { return masterGain_; }
  void setBusGain(Bus bus, float gain, float seconds = Mixer::kFadeSeconds);
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void suspend(bool suspended);
  bool suspended() const { return suspended_; }

  // A device: tops up its queue (call once a frame). Else nothing.
  void update();
  // Loopback only: mixes the next samples into `out` (mono, [-1, 1]); zeros
  // elsewhere. Float, so silence stays exactly zero (no dither).
  void render(std::span<float> out);

 private:
  struct Device;  // the OpenAL handles and the stream's buffers

  Audio();

  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<Device> device_;
  float masterGain_ = 1.0f;
  bool paused_ = false;
  bool suspended_ = false;
};

}  // namespace eng
