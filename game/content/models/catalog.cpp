#include "game/content/models/catalog.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/content/models/character_model.h"
#include "game/content/models/gate_models.h"
#include "game/content/models/obstacle_models.h"
#include "game/content/models/pickup_models.h"
#include "game/content/models/track_models.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/runner_poser.h"

namespace models {

namespace {

// Track pieces face a runner coming from -x; turn them toward the viewer,
// a little from the side so their depth shows.
constexpr float kTrackView = -90.0f + 28.0f;
constexpr float kCharacterView = 180.0f + 25.0f;

std::function<void(eng::Object&)> posed(RunnerState state, float seconds, const char* face = "") {
  return [state, seconds, face](eng::Object& o) {
    o.addComponent<RunnerPoser>().snapTo(state, seconds);
    setFace(o, face);
  };
}

// The broken cube's pieces, shown and pushed apart a little as if just hit.
void showPieces(eng::Object& o) {
  if (eng::Object* whole = findPart(o, "Whole")) whole->setActive(false);
  eng::Object* broken = findPart(o, "Broken");
  if (!broken) return;
  broken->setActive(true);
  int i = 0;
  for (eng::Transform* piece : broken->transform().children()) {
    piece->setLocalPosition(piece->localPosition() * 1.6f + eng::vec3(0, 0.1f * static_cast<float>(i % 3), 0));
    piece->setLocalEulerAngles({17.0f * static_cast<float>(i), 31.0f * static_cast<float>(i), 11.0f * static_cast<float>(i)});
    ++i;
  }
}

}  // namespace

const std::vector<CatalogEntry>& catalog() {
  static const std::vector<CatalogEntry> entries = {
      {"runner", runnerModel, kCharacterView, posed(RunnerState::Idle, 0.0f)},
      {"runner walk", runnerModel, kCharacterView - 60.0f, posed(RunnerState::Walk, 0.28f)},
      {"runner happy", runnerModel, kCharacterView, posed(RunnerState::Win, 0.3f, "good")},
      {"runner sad", runnerModel, kCharacterView, posed(RunnerState::Idle, 0.0f, "bad")},
      {"runner spin", runnerModel, kCharacterView, posed(RunnerState::TwistStart, 0.0f)},
      {"runner sitting", runnerModel, kCharacterView - 70.0f, posed(RunnerState::SitDown, 0.0f)},
      {"rival", [] { return rivalModel(0); }, kCharacterView, posed(RunnerState::Run, 0.1f)},
      {"rival 2", [] { return rivalModel(1); }, kCharacterView, posed(RunnerState::Idle, 0.0f)},
      {"tower girl", [] { return characterModel(towerGirlLook(), "TowerGirl"); }, kCharacterView,
       posed(RunnerState::Idle, 0.0f, "good")},
      {"prince", [] { return characterModel(princeLook(), "Prince"); }, kCharacterView,
       posed(RunnerState::Idle, 0.0f, "good")},
      {"chair", chairModel, kTrackView},
      {"coin", [] { return coinModel(false); }, kTrackView},
      {"super coin", [] { return coinModel(true); }, kTrackView},
      {"hair plus", plusModel, kTrackView},
      {"ring", ringModel, kTrackView},
      {"growth gate", [] { return gateModel(GateKind::Growth); }, kTrackView},
      {"shrink gate", [] { return gateModel(GateKind::Shrink); }, kTrackView},
      {"blue gate", [] { return gateModel(GateKind::Blue); }, kTrackView},
      {"pink gate", [] { return gateModel(GateKind::Pink); }, kTrackView},
      {"green gate", [] { return gateModel(GateKind::Green); }, kTrackView},
      {"scissors", scissorsModel, kTrackView},
      {"saw", sawModel, kTrackView},
      {"cube", cubeModel, kTrackView},
      {"cube pieces", cubeModel, kTrackView, showPieces},
      {"colour platform", [] { return colorPlatformModel("pink"); }, kTrackView},
      {"ground", [] { return groundModel(10.0f); }, kTrackView},
      {"pit", [] { return pitModel(4.0f); }, kTrackView},
      {"finish line", finishLineModel, kTrackView},
  };
  return entries;
}

}  // namespace models
