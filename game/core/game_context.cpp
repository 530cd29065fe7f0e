/*
 * Reaches a game's context through its scene's extension, and hands out the slot numbers by which
 * every context indexes its single instances.
 */
#include "game/core/game_context.h"

#include <cstdio>
#include <cstdlib>

std::size_t GameContext::nextSingleSlot() {
  static std::size_t next = 0;  // type numbers, the same for every game
  return next++;
}

GameContext& gameContext(eng::Scene& scene) { return scene.extension<GameContext>(); }

GameContext& currentGame() {
  eng::Scene* scene = eng::Scene::current();
  if (!scene) {
    std::fputs("tresses: the game's state was reached outside a game's frame\n", stderr);
    std::abort();
  }
  return gameContext(*scene);
}
