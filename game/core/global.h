// global: the state the whole game shares, and the saved progress.
//
// One `global` component sits in the scene, but everything it holds is
// class-wide: the game status, the level counters, the coin wallet, the race
// progress table, the rival registry, the haptics mute flag and the hair
// swing tuning. Every component reads and writes these fields directly.
// Creating the component (awake) raises the cover, asks for 60 frames per
// second, switches the haptic service on, loads the stored settings and
// sets the status to "cover"; it must be created after the "LevelManager"
// (whose template count bounds the stored level) and after the services.
//
// The saved game is four integer keys of the settings store: "level",
// "loopLevel", "coins", "vibrate". Every save writes through at once (one
// atomic write each): saveSettings (the level counters and the wallet, at a
// win), SaveVibration, SaveCoins (at a restart), and saveOnExit, which the
// front ends reach through Engine::persist when the program may end. Coins
// picked up during a run are not written one by one.
//
// A program run creates one scene; tests create many in one process, so
// resetClassState() puts every field back to its program-load value. A
// level trial plays a second game beside the live one with its own copy of
// every field (ClassState, game/core/class_state.h): a new field goes into
// State, with a name for it below.
//
//     if (global::gameStatus == status::play) ...
//     global::coins += 1;
#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/names.h"
#include "game/core/tracked_string.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

class global : public eng::Component {
 public:
  // Every class-wide field, with its program-load value. The fields below
  // are names for the live one's members; a level trial keeps a State of
  // its own and swaps it with the live one.
  struct State {
    TrackedString gameStatus{status::cover};
    int currentLevel = 0;
    int loopLevel = 0;
    int coins = 0;
    int levelCollectedCoins = 0;
    float coinMultiplicator = 1.0f;
    bool coverOn = false;
    bool vibrateMute = false;
    float swingDrag = 7.0f;
    float swingAngleDrag = 20.0f;
    std::array<float, 3> playersProgress{0.0f, 0.0f, 0.0f};
    int botsAmount = 0;
    std::array<eng::Ref<eng::Object>, 20> botsLink{};
    bool swingBoneEnabled = true;
  };

  static TrackedString& gameStatus;
  static int& currentLevel;
  static int& loopLevel;
  static int& coins;
  static int& levelCollectedCoins;
  static float& coinMultiplicator;
  static bool& coverOn;
  static bool& vibrateMute;
  static float& swingDrag;
  static float& swingAngleDrag;
  static std::array<float, 3>& playersProgress;
  static int& botsAmount;
  static std::array<eng::Ref<eng::Object>, 20>& botsLink;
  static bool& swingBoneEnabled;

  // Writes "level" and "loopLevel": the next level for "win", the current
  // counters for anything else; then flushes the store.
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

  // Every class-wide field back to its program-load value.
  static void resetClassState();
  // The last level of the "LevelManager" (0 without one): its template
  // count, or its last generated level when generated levels follow.
  static int levelCount();

  void awake() override;
  void onDestroy() override;

 private:
  static State live_;
  static eng::Scene* scene_;  // the scene of the live `global`; null when none
  friend class ClassState;  // sets every field aside while a level trial plays
};
