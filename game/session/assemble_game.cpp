/*
 * Assembles the game inside engine.within, with bootstrap as the one step that can fail and end it
 * early.
 */
#include "game/session/assemble_game.h"

#include "engine/runtime/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/core/game_context.h"
#include "game/content/levels/level_reloader.h"
#include "game/session/generated_levels.h"

namespace tresses {

bool assembleGame(eng::Engine& engine, const GameSetup& setup, std::string& error) {
  return engine.within([&] {
    // Set before bootstrap, so the code that builds the game can already read it.
    gameContext(engine.scene()).unseen = setup.unseen;
    // A copy, because setup is const and levelsAfter may be replaced.
    GameOptions options = setup.game;
    if (setup.generatedLevels) options.levelsAfter = installGeneratedLevels;
    if (!bootstrap(engine, options, error)) return false;
    installAutopilot(engine, setup.autopilot);
    if (setup.watch) installLevelReloader(engine, options.levelsPath);
    return true;
  });
}

}  // namespace tresses
