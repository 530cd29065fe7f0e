// Builds the whole game into an engine's scene: the camera and its rig, the
// level manager with its level templates, the HUD canvas and the runner.
// Every front end calls it once, right after creating the Engine.
#pragma once

#include <string>

namespace eng {
class Engine;
}

namespace game {

struct GameOptions {
  std::string levelsPath;  // a level file or folder; empty: the built-in levels/
};

// False, with `error` naming the file, piece and field, when the levels
// cannot be used; nothing has been built then.
bool bootstrap(eng::Engine& engine, const GameOptions& options, std::string& error);

}  // namespace game
