#include "game/content/bootstrap.h"

#include "engine/runtime/engine.h"

namespace game {

bool bootstrap(eng::Engine&, const GameOptions&, std::string&) { return true; }

}  // namespace game
