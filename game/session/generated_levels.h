// generatedLevels: the levels after the game's own hand-made set.
//
// Level N past the last template is generated level N
// (game/content/levels/level_generator.h), offered only once proven
// (game/session/proven_level.h). A proof takes a fraction of a second,
// too long for one frame, so the component proves the levels ahead a slice
// at a time and has the next one ready for "next". A slice takes what the
// frame leaves over: the frame goal less what this frame did before it and
// what followed the slice in the last frame, within the budget of the
// moment, and none in a frame that built a level or in the game's first
// frames (their pictures are heavy past foretelling), and only half of
// that again after each frame that came late all the same (the display's
// own work after a frame is not in what the frame sees of itself). Beside a run
// (she runs, climbs or grows the tower) a slice only plays on the runs of
// trials already built, which allocate nothing; everything else a proof does (generating an attempt,
// building, ending and tearing down its trials, storing the result) waits
// for the cover or an end screen. So while a screen is up it also builds the
// trials of the level after the next one, for the coming run to play.
//
// What it proved stays in the settings store: key "provenN" holds a
// fingerprint of level N's file and "provenN.attempt" the attempt that
// passed, so a later start regenerates that attempt at once (games saved
// with the fingerprint alone have the attempts searched for it). A level
// asked for before its proof is done is proven on the spot (a stored game's
// first start on a generated level, under the cover). A level no attempt
// passes is played as a hand-made one instead (template (N - 1) mod count +
// 1), so every level offered is known to be winnable.
//
// Sits on "GeneratedLevels"; installGeneratedLevels makes it the level
// manager's `levelsAfter`:
//
//     options.levelsAfter = installGeneratedLevels;
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/session/proven_level.h"
#include "game/content/levels/piece_registry.h"

namespace eng {
class Engine;
class SettingsStore;
}  // namespace eng
class levelManager;

class generatedLevels : public eng::Component {
 public:
  // Wall-clock time a frame may give the proof of the level ahead at most:
  // little while she runs, more while the player looks at the cover or an
  // end screen; and never more than keeps the whole frame within the goal.
  // A whole proof is some 50 ms of work: a screen's few seconds are plenty.
  double runningBudgetSeconds = 0.004;
  double screenBudgetSeconds = 0.006;
  double frameGoalSeconds = 0.014;
  // A slice still gets this much when the frame is over its goal anyway, so
  // the proof goes on.
  double leastSliceSeconds = 0.0005;

  explicit generatedLevels(levelManager& manager);

  // Level `number` (past the templates), proven; proves it now when it must.
  const eng::Prefab* level(int number);
  // True when level `number` can be built without a proof first.
  bool ready(int number) const { return ready_.count(number) > 0; }
  // The store's keys for level `number`'s fingerprint and for the attempt
  // that passed, and the fingerprint of a level.
  static std::string storeKey(int number);
  static std::string attemptKey(int number);
  static int fingerprint(const nlohmann::json& level);

  void update() override;
  // Wall-clock seconds the last frame's slice took.
  double lastSliceSeconds() const { return lastSlice_; }

 private:
  bool generated(int number) const;
  // What this frame's slice may take, `before` seconds into the frame.
  double sliceSeconds(bool running, double before) const;
  void noteFramePeriod(double seconds);
  // The level a screen's slice works on; 0 when none needs it.
  int nextToProve();
  // Takes the stored proof of `number` when it still matches what the generator makes.
  bool takeStored(int number);
  void finish(LevelProof& proof);
  void keep(int number, LevelData data);
  eng::SettingsStore* store();

  eng::Ref<levelManager> manager_;
  std::map<int, eng::Prefab> ready_;
  std::unique_ptr<LevelProof> proof_;
  double lastSlice_ = 0.0;  // seconds the last frame's slice took
  double lastBefore_ = 0.0; // seconds of the last frame's work before its slice
  int seenLoads_ = 0;       // the level manager's loads as of the last frame
  double share_ = 1.0;      // of the room a frame leaves, what slices take now
  std::chrono::steady_clock::time_point lastStart_{};  // of the last frame's slice
  double heavyStepSeconds_ = 0.006;  // what a heavy step (a trial built or torn down) takes, as seen
  int heavyWaits_ = 0;      // frames a heavy step has waited for room
};

void installGeneratedLevels(eng::Engine& engine, levelManager& manager);
