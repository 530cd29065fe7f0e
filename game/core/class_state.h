// ClassState: everything class-wide the game holds for a program run, as a
// value that can be set aside: `global`'s fields (global::State), the
// status clock, the single-instance slots (runner, HUD, settings popup) and
// the screenshot folder.
//
// A level trial is a whole second game in this process. It keeps its own
// ClassState and plays only between two swaps, so the live game never sees
// the trial's status, counters or components, and the trial never sees the
// live game's:
//
//     ClassState trial;            // the values at program load
//     trial.swapWithLive();        // the trial's values are live now
//     ... build or step the trial's engine ...
//     trial.swapWithLive();        // the live game's are back
//
// A new class-wide field outside global::State belongs here too, or a trial
// leaks into the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/global.h"

namespace eng {
class Scene;
struct Time;
}  // namespace eng

class ClassState {
 public:
  ClassState();
  ClassState(const ClassState&) = delete;
  ClassState& operator=(const ClassState&) = delete;

  // Exchanges these values with the live ones.
  void swapWithLive();

  // Swaps in on construction and back out on destruction.
  class Scope {
   public:
    explicit Scope(ClassState& state) : state_(state) { state_.swapWithLive(); }
    ~Scope() { state_.swapWithLive(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ClassState& state_;
  };

 private:
  struct Slot {
    eng::Ref<eng::Referenced> held;
    eng::Scene* scene = nullptr;
  };

  global::State fields_;
  eng::Scene* scene_ = nullptr;
  const eng::Time* clock_ = nullptr;
  std::vector<Slot> slots_;
  std::string screenshotDir_;
};
