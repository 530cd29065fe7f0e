// levelReloader: hot reload of the level files while the game runs
// (`--watch`), for designers.
//
// It watches the level file, or the *.json files of the level folder, the
// game was started with. When they change (and have settled: see
// eng::FileWatcher), it loads them all again. If they load, the new levels
// replace the level manager's templates and the live level is rebuilt in
// place: the runner back at the start, the cover and any end screen gone, the
// status "play". If one fails, its error goes to stderr and stays on screen
// (a red line low on the screen, and the report's `levelError`) until a later save
// loads; the old levels keep playing.
//
// Sits on its own object ("LevelReloader"), created after the game is built.
//
//     installLevelReloader(engine, "levels");
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/file_watcher.h"
#include "game/content/levels/piece_registry.h"

namespace eng {
class Engine;
}

class levelReloader : public eng::Component {
 public:
  explicit levelReloader(std::string path);

  // The message of the last failed reload; empty once a reload succeeds.
  const std::string& error() const { return error_; }
  // Loads the files now and, when they load, rebuilds the live level.
  void reload();

  void update() override;
  void onGUI() override;

 private:
  std::string path_;
  eng::FileWatcher watcher_;
  std::string error_;
};

// Adds the reloader for `levelsPath` and the report's `levelError`.
levelReloader& installLevelReloader(eng::Engine& engine, const std::string& levelsPath);
