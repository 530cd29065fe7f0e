// What every native front end does before its first frame: resolve the data
// directory, read the player's settings and build the game.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/session/assemble_game.h"

struct NativeGame {
  std::unique_ptr<eng::FileStore> store;
  std::unique_ptr<eng::Audio> audio;  // before the engine: the scene's sounds stop as it goes
  std::unique_ptr<eng::Engine> engine;
};

// The engine with its settings store, not yet assembled.
NativeGame makeNativeGame(const Options& options, int screenWidth, int screenHeight);
// Gives the game its sound output (before assembly, which makes the sounds).
void attachAudio(NativeGame& game, std::unique_ptr<eng::Audio> audio);
// The game the command line asks for.
tresses::GameSetup gameSetupFrom(const Options& options);
std::string fontPath();
