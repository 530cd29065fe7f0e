// soundBoard: the game's sounds, on the object "Sound" that the bootstrap
// creates after the services.
//
// On creation it synthesizes every effect, loop and the music (only when the
// scene has a live eng::Audio: tests without sound pay nothing) and
// registers itself, so the game's code plays a sound with one line:
//
//     playSound(scene(), Sound::Coin);        // once
//     holdSound(scene(), Loop::TowerGrow);    // every frame it should sound
//
// After every frame it follows the game:
//   - the sound switch: stored "SoundActive" 0 silences everything (a short
//     fade) and ignores new sounds; the music goes on unheard, so switching
//     back on, even while paused, finds it where it was;
//   - the two volumes, stored "musicVolume" and "effectsVolume" in percent
//     (0-100, default 100), under the switch;
//   - a paused game (time scale 0) or an advert on screen holds every voice
//     where it is, faded out; an advert also keeps new sounds out;
//   - the music: the level's tune while the run is on ("play",
//     "towerprepare", "tower"; levels 1-5, 6-10 and 11-15 each have their
//     own, later levels take them in turn), the menu tune on the cover and
//     the end screens, crossfading between them; it ducks by 6 dB under
//     the win fanfare and the fail jingle;
//   - the flight whoosh sounds while she flies, a creak marks each turn of
//     the chair's sway;
//   - repeats vary: growth steps inside one gate and coins in a row climb a
//     scale, pickups and breaks shift by up to 1.5 semitones and start up
//     to 15 ms late (from their own random numbers, not the game's);
//   - every button click and toggle flip clicks.
// The Audio belongs to the front end and outlives the scene.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/sustained_sound.h"
#include "engine/core/component.h"
#include "game/sound/sound_bank.h"

namespace eng {
class Scene;
}

class soundBoard : public eng::Component {
 public:
  soundBoard() { lastPlayed_.fill(-1.0); }
  void play(Sound sound);
  void hold(Loop loop);
  bool muted() const { return muted_; }

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  // A climb through a scale while the same sound comes again within `gap`.
  struct Climb {
    double last = -1.0;
    int step = 0;
    float next(double now, double gap);
  };
  eng::PlayOptions optionsFor(Sound sound);
  float spread();  // -1..1, the board's own sequence
  void followSwitch(float fadeSeconds);
  void followRunner();
  void followMusic();

  eng::Audio* audio_ = nullptr;
  std::array<eng::SoundId, kSoundCount> sounds_{};
  std::array<float, kSoundCount> seconds_{};
  std::array<eng::SustainedSound, kLoopCount> loops_{};
  std::array<double, kSoundCount> lastPlayed_;
  bool muted_ = false;
  bool held_ = false;  // paused or under an advert
  Climb grow_;
  Climb coins_;
  std::uint32_t spread_ = 0x9e3779b9u;
  double duckUntil_ = -1.0;
  float lastChairTime_ = 0.0f;
  bool riding_ = false;
};

// The scene's sound board plays `sound` (nothing without one, or while muted).
void playSound(eng::Scene& scene, Sound sound);
// Keeps `loop` sounding for this frame.
void holdSound(eng::Scene& scene, Loop loop);
