// Builds the whole game into an engine's scene: the services, the level
// manager with its level templates, the game's state (`global`), the runner,
// the camera rig with the game controller, the two rivals (running only in
// race mode) and the HUD canvas; and adds the game's fields to the engine's
// report. The one assembly of a game (tresses::assembleGame,
// game/session/assemble_game.h) calls it first, with the engine's scene
// current; front ends and tests call that, not this.
#pragma once

#include <functional>
#include <string>

#include "engine/services/ads.h"
#include "engine/services/haptics.h"
#include "game/content/levels/level_loader.h"
#include "game/content/settings/settings_install.h"
#include "game/wardrobe/calendar.h"

namespace eng {
class Engine;
}
class levelManager;

namespace tresses {

struct GameOptions {
  std::string levelsPath;     // a level file, or a folder of them taken in name order
  std::vector<LevelData> levels;  // checked levels to play instead of levelsPath's, when not empty
  eng::Haptics* hapticsDevice = nullptr;  // where pulses are felt (log, vibrate); not owned, outlives the game
  eng::AdsConfig ads;         // the simulated ad service's modes and delays
  bool race = false;          // --race: the rivals run this time, whatever is stored
  settings::SettingsOptions settingsOptions;  // consent rules, frame-time overlay
  // For the game's own set: adds what supplies the generated levels after
  // it (installGeneratedLevels), once the level manager exists and before
  // the stored level is read. Empty for a set that loops.
  std::function<void(eng::Engine&, levelManager&)> levelsAfter;
  int today = calendar::today();  // --date: the calendar day the daily gift counts
};

// False, with `error` naming the file, piece and field, when the levels
// cannot be used; nothing has been built or written then.
bool bootstrap(eng::Engine& engine, const GameOptions& options, std::string& error);

}  // namespace tresses
