// The game's sounds: what each one is made of. Every effect, the two loops
// and the music are synthesized from the parameters in sound_bank.cpp and
// music_score.cpp when the game starts; nothing is loaded from files.
//
//     std::vector<float> coin = makeSound(Sound::Coin);
#pragma once

#include <vector>

// Played once, where the game's code says so (playSound).
enum class Sound {
  Coin,
  SuperCoin,
  Grow,        // one growth step in a gate; the board raises the pitch step by step
  Shrink,
  Cut,
  Plus,
  RingBurst,
  CubeBurst,
  ChairSway,   // each turn of the chair's sway
  SectorBreak,
  Fail,
  Win,
  BonusCount,
  Click,
};
inline constexpr int kSoundCount = static_cast<int>(Sound::Click) + 1;

// Played for as long as the game's code keeps holding them (holdSound).
enum class Loop {
  Whoosh,     // she flies
  TowerGrow,  // the tower's hair grows under a held finger
  Music,      // the run's music
};
inline constexpr int kLoopCount = static_cast<int>(Loop::Music) + 1;

// Mono samples at eng::kAudioSampleRate.
std::vector<float> makeSound(Sound sound);
// Seamless loops.
std::vector<float> makeLoop(Loop loop);
std::vector<float> makeMusic();
