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
//   - the sound switch: stored "SoundActive" 0 silences everything at once,
//     music included, and ignores new sounds; 1 (the default) brings the
//     music back;
//   - a paused game (time scale 0) holds every voice where it is;
//   - the music plays, quieter than the effects, while the run is on
//     ("play", "towerprepare", "tower") and fades out on a win or a loss;
//   - the flight whoosh sounds while she flies, a creak marks each turn of
//     the chair's sway;
//   - growth steps inside one gate climb a scale, one note a step;
//   - every button click and toggle flip clicks.
// The Audio belongs to the front end and outlives the scene.
#pragma once

#include <array>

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
  float growPitch();
  void followSwitch();
  void followRunner();

  eng::Audio* audio_ = nullptr;
  std::array<eng::SoundId, kSoundCount> sounds_{};
  std::array<eng::SustainedSound, kLoopCount> loops_{};
  std::array<double, kSoundCount> lastPlayed_;
  bool muted_ = false;
  double lastGrow_ = -1.0;
  int growStep_ = 0;
  float lastChairTime_ = 0.0f;
  bool riding_ = false;
};

// The scene's sound board plays `sound` (nothing without one, or while muted).
void playSound(eng::Scene& scene, Sound sound);
// Keeps `loop` sounding for this frame.
void holdSound(eng::Scene& scene, Loop loop);
