// Mixer: the game's voices mixed in software into one mono stream, the same
// on every front end (a loopback recording, a desktop device, a browser).
//
// Sounds are mono buffers at kAudioSampleRate; a voice plays one at a gain
// and a rate (linear interpolation), now or after a short delay. Voices go
// to one of two buses (effects, music) with their own gains, then through
// the master gain and a true-peak limiter. Nothing steps: every gain change,
// a stop, a pause and its resume, a stolen voice and the buses' moves ramp
// over a few milliseconds, so nothing clicks.
//
// A fixed pool of voices, all made up front: playing allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/limiter.h"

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

enum class Bus : std::uint8_t { Effects, Music };
inline constexpr int kBusCount = 2;

struct PlayOptions {
  float gain = 1.0f;
  float pitch = 1.0f;  // playback rate: 2 is an octave up
  bool loop = false;
  bool throughPause = false;  // keeps playing while setPaused holds the rest (menu clicks)
  Bus bus = Bus::Effects;
  float delay = 0.0f;  // seconds of silence before it starts
};

class Mixer {
 public:
  static constexpr int kVoices = 24;
  // Gains, stops and pauses ramp over this long.
  static constexpr float kFadeSeconds = 0.008f;
  // The limiter's ceiling, with a little room under -1 dBTP for the
  // estimate's own error.
  static constexpr float kCeilingDb = -1.2f;

  explicit Mixer(int sampleRate);

  SoundId addSound(std::span<const float> samples);
  // On a free voice; with all kVoices busy, the one-shot that started first
  // fades out to make room (loops keep theirs). An invalid sound gives a
  // stale voice.
  Voice play(SoundId sound, PlayOptions options = {});
  void stop(Voice voice);
  void setGain(Voice voice, float gain);
  void setPitch(Voice voice, float pitch);
  bool playing(Voice voice) const;  // playing, waiting to start or held by setPaused

  // Moves the master or a bus to `gain` over `seconds` (0: at once).
  void setMasterGain(float gain, float seconds = kFadeSeconds);
  void setBusGain(Bus bus, float gain, float seconds = kFadeSeconds);
  // Holds every voice where it is but those started throughPause.
  void setPaused(bool paused);

  void render(std::span<float> out);
  int sampleRate() const { return sampleRate_; }

 // A straight line to a target over a given number of samples.
  struct Ramp {
    float value = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    int left = 0;
    void to(float goal, int samples);
    float next();
  };

 private:
  struct Slot {
    int sound = -1;             // -1: free
    double position = 0.0;      // in the sound's samples
    double rate = 1.0;          // source samples per output sample
    int wait = 0;               // output samples before it starts
    float gain = 1.0f;          // what the caller asked for
    Ramp level;
    std::uint32_t generation = 0;
    std::uint64_t started = 0;  // play order, for taking the oldest voice
    Bus bus = Bus::Effects;
    bool looping = false;
    bool throughPause = false;
    bool held = false;          // paused, to go on after it
    bool stopping = false;      // fading out, then free
  };
  // Voices whose fade-out is still running have slots beyond the pool.
  static constexpr int kSlots = kVoices + 8;
  static constexpr std::size_t kBlock = 256;

  Slot* slot(Voice voice);
  const Slot* slot(Voice voice) const;
  int freeSlot();
  void fadeTo(Slot& s, float goal);
  void mixVoice(Slot& s, std::span<float> bus);

  int sampleRate_;
  int fadeSamples_;
  std::vector<std::vector<float>> sounds_;
  std::array<Slot, kSlots> slots_{};
  std::uint64_t plays_ = 0;
  std::array<Ramp, kBusCount> buses_{};
  Ramp master_;
  bool paused_ = false;
  std::array<std::array<float, kBlock>, kBusCount> scratch_{};
  Limiter limiter_;
};

}  // namespace eng
