// levelManager: the ordered level templates and the one live level.
//
// Sits on the object named "LevelManager". Start-up schedules `prepare`
// 0.05 s of wall-clock time later (a paused first-start question still shows
// the level behind it), which instantiates the current template under this
// object; every load zeroes the level's coin counters, shows the level
// number (through showLevelNumber, which the HUD sets), tells analytics that
// a game started once game time runs (so the answer to that question comes
// first) and, 0.05 s later (`createBotRoads`), sets
// the status to "play" unless the start cover is still up. `levelRestart`
// destroys the live level and builds the current template afresh.
//
// Templates are prefabs built from level data by the content loader
// (game/content); template k (1-based) is levels[k - 1]. The game's own set
// is followed by generated levels: `levelsAfter` supplies the levels from
// levels.size() + 1 on, up to kLastLevel. Without it the set loops. The live
// instance is owned by the scene; `level` reads null once destroyed.
//
//     lvl.levels = loadedPrefabs;
//     lvl.levelRestart();
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

class levelManager : public eng::Component {
 public:
  std::vector<eng::Prefab> levels;
  // Level `num` after the templates; null when it cannot be had.
  std::function<const eng::Prefab*(int num)> levelsAfter;
  eng::Ref<eng::Object> level;
  // Shows the level number of a level just built (the HUD sets it).
  std::function<void(int loopLevel)> showLevelNumber;

  // Far enough for years of play, and far from overflowing the counters.
  static constexpr int kLastLevel = 1000000;
  // The last level number: the templates' count, or kLastLevel when levels follow them.
  int lastLevel() const;

  // Builds level `num` (1-based); a number outside 1..lastLevel() builds nothing.
  void loadLevel(int num);
  // How many levels were built so far: work beside the game keeps out of a
  // frame that built one (its first picture is a heavy one too).
  int loads() const { return loads_; }
  void clearLevel();
  void levelRestart();
  void prepare();
  void createBotRoads();

  void awake() override;
  void start() override;

 private:
  void reportStart();
  int startedLevel_ = 0;  // the loop level of the last load, for reportStart
  int loads_ = 0;
};
