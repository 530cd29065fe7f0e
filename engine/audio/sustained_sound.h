// SustainedSound: a looping sound that plays while someone keeps asking for
// it, fading in when it starts and out when the asking stops (a whoosh
// while she flies, hair growing while a finger is held).
//
// hold() marks it wanted for this frame; update() (once a frame, after the
// holders ran) starts the loop, moves its gain toward the target over the
// fade times and stops the voice once it has faded out. The Audio must
// outlive it.
//
//     eng::SustainedSound whoosh(audio, sound, {.gain = 0.5f});
//     if (flying) whoosh.hold();      // anywhere in the frame
//     whoosh.update(dt);              // once, at the end of the frame
#pragma once

#include "engine/audio/audio.h"

namespace eng {

struct SustainDesc {
  float gain = 1.0f;
  float fadeIn = 0.08f;   // seconds from silence to `gain`
  float fadeOut = 0.2f;   // seconds from `gain` to silence
  Bus bus = Bus::Effects;
};

class SustainedSound {
 public:
  SustainedSound() = default;
  SustainedSound(Audio& audio, SoundId sound, SustainDesc desc);

  // Wanted this frame, at this pitch (playback rate).
  void hold(float pitch = 1.0f);
  void update(float dt);
  // Silences it at once (muting, leaving the scene).
  void stop();
  bool sounding() const { return level_ > 0.0f; }

 private:
  Audio* audio_ = nullptr;
  SoundId sound_;
  SustainDesc desc_;
  Voice voice_;
  float level_ = 0.0f;  // 0..1 of desc_.gain
  float pitch_ = 1.0f;
  bool held_ = false;
};

}  // namespace eng
