// assembleGame: the one place a whole game is put together in an engine.
//
// Every front end (headless, window, web) and every level trial calls it
// once, right after creating the Engine and before the first frame: it
// builds the game (tresses::bootstrap: services, levels, state, runner,
// camera, rivals, HUD), then the generated levels after the game's own set,
// the computer player and the level reloader, as the setup asks. The engine's
// scene is current meanwhile, so everything built reaches this game's state.
//
//     tresses::GameSetup setup;
//     setup.game.levelsPath = "levels";
//     setup.generatedLevels = true;
//     if (!tresses::assembleGame(engine, setup, error)) { print error; exit 2; }
#pragma once

#include <string>

#include "game/content/bootstrap.h"

namespace eng {
class Engine;
}

namespace tresses {

struct GameSetup {
  GameOptions game;             // levels, services, rivals, settings
  bool generatedLevels = false;  // generated, proven levels follow the game's own set
  bool autopilot = false;        // the computer player plays from the start (P switches it)
  bool watch = false;            // the levels load again when their files are saved
  bool unseen = false;           // nobody watches (a level trial): what only looks or sounds is left out
};

// False, with `error` naming the file, piece and field, when the levels
// cannot be used; nothing has been built or written then.
bool assembleGame(eng::Engine& engine, const GameSetup& setup, std::string& error);

}  // namespace tresses
