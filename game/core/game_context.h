// GameContext: everything one game holds for its run, owned by its scene.
//
// The game shares a handful of values between all its components: `global`'s
// fields (the status, the level counters, the wallet, the race table, ...)
// and the single instances (the runner, the HUD, the settings popup). They
// live here, one context a game, made with the game's scene and freed with
// it, so a second game in the process (a level trial, a test) is simply a
// second engine: two games never share a value.
//
// Components reach their own game's context through their scene; the
// game's class-wide names (global::coins(), player::Instance()) reach the
// game whose scene the engine has made current (eng::Scene::current), which
// is the one whose frame, build, report or teardown is running.
//
//     GameContext& game = gameContext(scene());
//     game.global.coins += 1;
//     if (currentGame().global.gameStatus == status::play) ...
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/core/names.h"
#include "game/core/single_instance.h"
#include "game/core/tracked_string.h"

namespace eng {
class Object;
}

// `global`'s fields, with the values a game starts with.
struct GlobalFields {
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

class GameContext {
 public:
  explicit GameContext(eng::Scene& scene) : scene_(scene) {}
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  GlobalFields global;
  // Nobody sees or hears this game (a level trial): what only looks or
  // sounds may be left out, as long as nothing that decides the run changes.
  bool unseen = false;

  // The game's registration of its one T.
  template <class T> SingleInstance<T>& single();

  eng::Scene& scene() const { return scene_; }

 private:
  static std::size_t nextSingleSlot();
  template <class T> static std::size_t singleSlot() {
    static const std::size_t slot = nextSingleSlot();
    return slot;
  }

  eng::Scene& scene_;
  std::vector<std::unique_ptr<SingleInstanceSlot>> singles_;  // by singleSlot<T>()
};

// The context of the game that `scene` holds (made with its first use).
GameContext& gameContext(eng::Scene& scene);
// The context of the game whose scene is current; a game's code runs only
// inside one, so reaching for it anywhere else is a bug and stops the program.
GameContext& currentGame();

template <class T>
SingleInstance<T>& GameContext::single() {
  const std::size_t slot = singleSlot<T>();
  if (singles_.size() <= slot) singles_.resize(slot + 1);
  if (!singles_[slot]) singles_[slot] = std::make_unique<SingleInstance<T>>(scene_);
  return static_cast<SingleInstance<T>&>(*singles_[slot]);
}
