/*
 * Moves saved progress and the coin wallet between the settings store and the running game's
 * fields. awake loads them once, repairing values out of range, and the save functions write the
 * fields back and flush. In a scene without a store, loading keeps the starting values and saving
 * does nothing.
 */
#include "game/core/global.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/haptics.h"
#include "engine/store/settings_store.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"
#include "game/core/wallet.h"

namespace {
eng::SettingsStore* store() { return currentGame().scene().system<eng::SettingsStore>(); }
}  // namespace

int global::levelCount() {
  levelManager* lvl = componentOn<levelManager>(currentGame().scene(), objectName::LevelManager);
  return lvl ? lvl->lastLevel() : 0;
}

void global::awake() {
  coverOn() = true;
  scene().time().targetFrameRate = 60;
  if (auto* haptics = scene().system<eng::Haptics>()) haptics->setEnabled(true);
  loadSettings();
  gameStatus() = status::cover;
}

void global::addCoins(std::int64_t gain) { coins() = wallet::add(coins(), gain); }

void global::saveSettings(std::string_view type) {
  eng::SettingsStore* s = store();
  if (!s) return;
  if (type == "win") {
    // Only the stored counters move on here, the fields keep the level just won: with 12 levels,
    // winning level 12 at loop 12 stores level 1 and loop 13.
    s->set("level", nextLevel());
    s->set("loopLevel", nextLoopLevel());
  } else {
    s->set("level", currentLevel());
    s->set("loopLevel", loopLevel());
  }
  // The wallet rides along, so a won level's coins are on disk with its progress.
  s->set("coins", coins());
  s->flush();
}

int global::nextLevel() { return currentLevel() >= levelCount() ? 1 : currentLevel() + 1; }

int global::loopLevelAfter(int loop) { return loop < std::numeric_limits<int>::max() ? loop + 1 : loop; }

int global::nextLoopLevel() { return loopLevelAfter(loopLevel()); }

void global::SaveVibration() {
  eng::SettingsStore* s = store();
  if (!s) return;
  s->set("vibrate", vibrateMute() ? 1 : 0);
  s->flush();
}

void global::SaveCoins() {
  eng::SettingsStore* s = store();
  if (!s) return;
  s->set("coins", coins());
  s->flush();
}

void global::saveOnExit() {
  eng::SettingsStore* s = store();
  // Compares with the raw stored number, so a wallet that loadSettings had to clamp is written
  // back in its repaired form.
  if (s && coins() != s->get("coins", 0)) SaveCoins();
}

void global::loadSettings() {
  eng::SettingsStore* s = store();
  if (!s) return;
  currentLevel() = s->get("level", 1);
  loopLevel() = s->get("loopLevel", 1);
  // A damaged or hand-edited wallet is brought into its range, never negative.
  coins() = wallet::clamp(s->get("coins", 0));
  vibrateMute() = s->get("vibrate", 0) == 1;
  // A damaged store may hold any number; the first level is the safe reading.
  if (currentLevel() > levelCount() || currentLevel() < 1) currentLevel() = 1;
  loopLevel() = std::max(loopLevel(), 1);
}
