// SoundVariety: how a sound played again and again keeps from sounding the
// same: growth steps inside one gate and coins in a row climb a scale,
// pickups and breaks shift by up to 1.5 semitones either way and start up
// to 15 ms late. Its random numbers are its own, so the game's sequence
// (and every report) stays as it was.
//
//     SoundVariety variety;
//     eng::PlayOptions o = variety.next(Sound::Coin, time().time);
#pragma once

#include <cstdint>

#include "engine/audio/mixer.h"
#include "game/sound/sound_bank.h"

class SoundVariety {
 public:
  static constexpr float kSemitones = 1.5f;
  static constexpr float kLateSeconds = 0.015f;

  // The pitch and start of `sound` played at game time `now`.
  eng::PlayOptions next(Sound sound, double now);

 private:
  // A climb through a scale while the same sound comes again within `gap`.
  struct Climb {
    double last = -1.0;
    int step = 0;
    float next(double now, double gap);
  };
  float random();  // -1..1

  Climb grow_;
  Climb coins_;
  std::uint32_t state_ = 0x9e3779b9u;
};
