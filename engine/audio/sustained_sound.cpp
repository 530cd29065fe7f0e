/*
 * Turns per-frame requests into one looping voice: hold() just leaves a flag and a pitch, and
 * update() consumes the flag and drives the voice.
 */
#include "engine/audio/sustained_sound.h"

#include <algorithm>

namespace eng {

SustainedSound::SustainedSound(Audio& audio, SoundId sound, SustainDesc desc)
    : audio_(&audio), sound_(sound), desc_(desc) {}

void SustainedSound::hold(float pitch) {
  held_ = true;
  pitch_ = pitch;
}

void SustainedSound::update(float dt) {
  if (!audio_) return;
  const bool held = held_;
  held_ = false;
  // Also taken when the voice has ended mid-hold: the loop then restarts from silence.
  if (held && !audio_->playing(voice_)) {
    voice_ = audio_->play(sound_, {.gain = 0.0f, .pitch = pitch_, .loop = true, .bus = desc_.bus});
    level_ = 0.0f;
  }
  if (held) {
    level_ = desc_.fadeIn > 0.0f ? std::min(1.0f, level_ + dt / desc_.fadeIn) : 1.0f;
  } else {
    level_ = desc_.fadeOut > 0.0f ? std::max(0.0f, level_ - dt / desc_.fadeOut) : 0.0f;
  }
  // A held sound can sit at level 0, as on a first update with dt 0, and must survive.
  if (level_ <= 0.0f && !held) {
    stop();
    return;
  }
  audio_->setGain(voice_, level_ * desc_.gain);
  audio_->setPitch(voice_, pitch_);
}

void SustainedSound::stop() {
  if (audio_) audio_->stop(voice_);
  voice_ = {};
  level_ = 0.0f;
}

}  // namespace eng
