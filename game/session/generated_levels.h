// generatedLevels: the levels after the game's own hand-made set.
//
// Level N past the last template is generated level N
// (game/content/levels/level_generator.h), offered only once proven
// (game/session/proven_level.h). A proof takes about a second, too long
// for one frame (three in the web build), so the component proves the
// levels ahead a slice at a time (a few milliseconds a frame) and has the
// next one ready for "next". Beside a run (she runs, climbs or grows the
// tower) a slice only plays on the runs of trials already built, which
// allocate nothing; everything else a proof does (generating an attempt,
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
  // Wall-clock time a frame may give the proof of the level ahead: little
  // while she runs, more while the player looks at the cover or an end screen.
  double runningBudgetSeconds = 0.004;
  double screenBudgetSeconds = 0.012;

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

 private:
  bool generated(int number) const;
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
};

void installGeneratedLevels(eng::Engine& engine, levelManager& manager);
