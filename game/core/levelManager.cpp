/*
 * Builds the current level and brings it into play through timed calls. awake binds the names that
 * the later invoke calls use, start schedules prepare, and each successful load schedules the
 * analytics report and then the switch to play. levelRestart takes the same path after destroying
 * the live level.
 */
#include "game/core/levelManager.h"

#include <string>

#include "engine/core/object.h"
#include "engine/services/analytics.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"

void levelManager::awake() {
  bindCall("prepare", [this] { prepare(); });
  bindCall("createBotRoads", [this] { createBotRoads(); });
  bindCall("reportStart", [this] { reportStart(); });
}

void levelManager::start() { invoke("prepare", 0.05f, eng::Clock::Real); }

int levelManager::lastLevel() const { return levelsAfter ? kLastLevel : static_cast<int>(levels.size()); }

// An earlier level is not destroyed here, so a caller replacing one runs clearLevel first, as
// levelRestart does.
void levelManager::loadLevel(int num) {
  if (num < 1 || num > lastLevel()) return;
  const int templates = static_cast<int>(levels.size());
  // With 12 templates, level 12 is levels[11] and level 13 comes from levelsAfter, which is set
  // whenever lastLevel() lets such a number through.
  const eng::Prefab* prefab = num <= templates ? &levels[static_cast<std::size_t>(num - 1)] : levelsAfter(num);
  if (!prefab) return;
  eng::Object& instance = scene().instantiate(*prefab, &transform());
  ++loads_;
  level = &instance;
  instance.transform().setParent(&transform(), true);
  instance.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  if (showLevelNumber) showLevelNumber(global::loopLevel());
  global::levelCollectedCoins() = 0;
  global::coinMultiplicator() = 0.0f;
  // Copied now because reportStart runs later and must name the level that was loaded.
  startedLevel_ = global::loopLevel();
  invoke("reportStart", 0.01f);
  invoke("createBotRoads", 0.05f);
}

void levelManager::reportStart() {
  if (auto* analytics = scene().system<eng::Analytics>()) analytics->gameStarted(std::to_string(startedLevel_));
}

void levelManager::clearLevel() {
  if (eng::Object* live = level.get()) scene().destroy(*live);
  level.reset();
}

void levelManager::levelRestart() {
  clearLevel();
  loadLevel(global::currentLevel());
}

void levelManager::prepare() { loadLevel(global::currentLevel()); }

void levelManager::createBotRoads() {
  if (!global::coverOn()) global::gameStatus() = status::play;
}
