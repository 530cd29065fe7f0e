// The game's sounds: what each one is made of. Every effect, the two loops
// and the music are synthesized from the parameters in sound_bank.cpp and
// music_score.cpp when the game starts; nothing is loaded from files.
//
// Voiced for a phone's small speaker: little under 200 Hz, where it cannot
// play, and the weight of thumps and bass carried by their harmonics.
//
//     std::vector<float> coin = makeSound(Sound::Coin);
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/sequencer.h"

// Played once, where the game's code says so (playSound).
enum class Sound {
  Coin,        // coins in a row climb, coin by coin
  SuperCoin,
  Grow,        // one growth step in a gate; the board raises the pitch step by step
  Shrink,
  Cut,         // scissors
  SawCut,      // the saw's blade
  Plus,
  RingBurst,
  CubeBurst,
  ChairSway,   // each turn of the chair's sway
  ChairSit,    // she sits down on the chair
  SectorBreak,
  Hit,         // a deadly volume or a pit: the run is lost
  Paint,       // her hair changes colour
  Gift,        // a gift box opens
  WinSting,    // the tower's hair is all the way down
  Fail,
  Win,
  BonusCount,
  Click,
};
inline constexpr int kSoundCount = static_cast<int>(Sound::Click) + 1;

// Played for as long as the game's code keeps holding them (holdSound).
enum class Loop {
  Whoosh,       // she flies
  TowerGrow,    // the tower's hair grows under a held finger
  MusicEarly,   // the run's music: levels 1-5,
  MusicMiddle,  // 6-10,
  MusicLate,    // 11-15; generated levels take the three in turn
  MusicMenu,    // the cover and the end screens
};
inline constexpr int kLoopCount = static_cast<int>(Loop::MusicMenu) + 1;
inline constexpr bool isMusic(Loop loop) { return loop >= Loop::MusicEarly; }

// The run's tune for a level (counted from 1): levels 1-5, 6-10 and 11-15
// have one each, and after them the three take turns five levels at a time.
Loop musicOfLevel(int level);

// Mono samples at eng::kAudioSampleRate.
std::vector<float> makeSound(Sound sound);
// Seamless loops.
std::vector<float> makeLoop(Loop loop);
// The name of each, for figures and test messages ("coin", "musicEarly").
std::string_view soundName(Sound sound);
std::string_view loopName(Loop loop);

// One of the music loops (music_score.cpp), at once or a share at a time.
std::vector<float> makeMusic(Loop loop);
eng::ScoreRender startMusic(Loop loop);
