// soundBoard: the game's sounds, on the object "Sound" that the bootstrap
// creates after the services.
//
// On creation it synthesizes every effect and loop (only when the scene has
// a live eng::Audio: tests without sound pay nothing; the music's tunes
// are made a share a frame from the second frame on) and registers itself, so the game's code plays a sound with one line:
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
//   - repeats vary (SoundVariety): growth steps and coins in a row climb,
//     pickups and breaks shift in pitch and start a little late;
//   - every button click and toggle flip clicks.
// The Audio belongs to the front end and outlives the scene.
#pragma once

#include <array>
#include <optional>

#include "engine/audio/sustained_sound.h"
#include "engine/core/component.h"
#include "game/sound/sound_bank.h"
#include "game/sound/sound_variety.h"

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
  void prepare(Loop loop);
  void prepareTunes(Loop wanted);
  void followSwitch(float fadeSeconds);
  void followRunner();
  void followMusic();

  eng::Audio* audio_ = nullptr;
  std::array<eng::SoundId, kSoundCount> sounds_{};
  std::array<float, kSoundCount> seconds_{};
  std::array<eng::SustainedSound, kLoopCount> loops_{};
  std::array<bool, kLoopCount> prepared_{};
  bool firstFramePassed_ = false;
  std::optional<eng::ScoreRender> making_;  // the tune being made
  Loop makingLoop_ = Loop::MusicMenu;
  std::array<double, kSoundCount> lastPlayed_;
  bool muted_ = false;
  bool held_ = false;  // paused or under an advert
  SoundVariety variety_;
  double duckUntil_ = -1.0;
  float lastChairTime_ = 0.0f;
  bool riding_ = false;
};

// The scene's sound board plays `sound` (nothing without one, or while muted).
void playSound(eng::Scene& scene, Sound sound);
// Keeps `loop` sounding for this frame.
void holdSound(eng::Scene& scene, Loop loop);
