// global: the state the whole game shares, and the saved progress.
//
// One `global` component sits in the scene. What it holds is the game's, not
// the component's: the game status, the level counters, the coin wallet, the
// race progress table, the rival registry, the haptics mute flag and the hair
// swing tuning live in the game's context (game/core/game_context.h), and
// these names reach the fields of the game that is running
// (currentGame().global). Creating the component (awake) raises the cover,
// asks for 60 frames per second, switches the haptic service on, loads the
// stored settings and sets the status to "cover"; it must be created after
// the "LevelManager" (whose template count bounds the stored level) and after
// the services.
//
// The saved game is four integer keys of the settings store: "level",
// "loopLevel", "coins", "vibrate". Every save writes through at once (one
// atomic write each): saveSettings (the level counters and the wallet, at a
// win), SaveVibration, SaveCoins (at a restart), and saveOnExit, which the
// front ends reach through Engine::persist when the program may end. Coins
// picked up during a run are not written one by one.
//
//     if (global::gameStatus() == status::play) ...
//     global::addCoins(1);
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/core/tracked_string.h"

namespace eng {
class Object;
}  // namespace eng

class global : public eng::Component {
 public:
  // The running game's fields.
  static GlobalFields& fields() { return currentGame().global; }
  static TrackedString& gameStatus() { return fields().gameStatus; }
  static int& currentLevel() { return fields().currentLevel; }
  static int& loopLevel() { return fields().loopLevel; }
  static int& coins() { return fields().coins; }
  static int& levelCollectedCoins() { return fields().levelCollectedCoins; }
  static float& coinMultiplicator() { return fields().coinMultiplicator; }
  static bool& coverOn() { return fields().coverOn; }
  static bool& vibrateMute() { return fields().vibrateMute; }
  static float& swingDrag() { return fields().swingDrag; }
  static float& swingAngleDrag() { return fields().swingAngleDrag; }
  static std::array<float, 3>& playersProgress() { return fields().playersProgress; }
  static int& botsAmount() { return fields().botsAmount; }
  static std::array<eng::Ref<eng::Object>, 20>& botsLink() { return fields().botsLink; }
  static bool& swingBoneEnabled() { return fields().swingBoneEnabled; }

  // Writes "level" and "loopLevel": the next level for "win", the current
  // counters for anything else; then flushes the store.
  // Adds to the wallet (a negative gain takes), saturating: it never goes
  // below 0 nor past wallet::kMaxCoins (game/core/wallet.h).
  static void addCoins(std::int64_t gain);
  static void saveSettings(std::string_view type);
  static void SaveVibration();
  static void SaveCoins();
  // SaveCoins when the wallet differs from what is stored.
  static void saveOnExit();
  static void loadSettings();
  // The level after this one: back to 1 after the last.
  static int nextLevel();
  // The loop counter (the level number shown) after `loop`: one more for
  // every level won, even when the levels start over; it stops at the
  // largest int rather than overflow.
  static int loopLevelAfter(int loop);
  static int nextLoopLevel();

  // The last level of the "LevelManager" (0 without one): its template
  // count, or its last generated level when generated levels follow.
  static int levelCount();

  void awake() override;
};
