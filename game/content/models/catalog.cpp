/*
 * Makes one list of models to look at, each entry pairing a label with a function that builds the
 * model, a viewing angle and, for some, a function that arranges the built object. A fixed table
 * comes first and one entry per wardrobe item follows. The arranging functions look parts up by
 * name and change the object they are given, so each is meant to run once on a freshly built one.
 * The list is made on the first request and shared from then on.
 */
#include "game/content/models/catalog.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/content/models/character_model.h"
#include "game/content/models/decor_models.h"
#include "game/content/models/finish_models.h"
#include "game/content/models/gate_models.h"
#include "game/content/models/obstacle_models.h"
#include "game/content/models/palette.h"
#include "game/content/models/pickup_models.h"
#include "game/content/models/tower_model.h"
#include "game/content/models/track_models.h"
#include "game/wardrobe/catalogue.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/runner_poser.h"
#include "game/content/models/symbol_models.h"
#include "game/core/names.h"

namespace models {

namespace {

// Track pieces face a runner coming from -x; turn them toward the viewer,
// a little from the side so their depth shows.
constexpr float kTrackView = -90.0f + 28.0f;
// Characters face +z, so half a turn shows the front and 25 degrees more a little of the side: 205
// in all. Angles near 0 show the back.
constexpr float kCharacterView = 180.0f + 25.0f;

// The face name is captured as a bare pointer, so the text must outlive the returned function;
// string literals do.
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
  // Offsets grow from the parent's origin, so a piece at x 0.5 goes to 0.65. Lift and turn follow
  // from the child's index, which makes every build look alike: the fifth piece (i = 4) rises 0.06
  // and turns to 0, 116 and 36 degrees. A second run would push the pieces out again.
  for (eng::Transform* piece : broken->transform().children()) {
    piece->setLocalPosition(piece->localPosition() * 1.3f + eng::vec3(0, 0.06f * static_cast<float>(i % 3), 0));
    piece->setLocalEulerAngles({13.0f * static_cast<float>(i % 4), 29.0f * static_cast<float>(i), 9.0f * static_cast<float>(i % 5)});
    ++i;
  }
}

// Hair grown to `h` and trailing as it does on a running girl: the pieces
// scaled as the runner scales them, lifted, each strand bent a little back
// the way the swing bones bend it.
std::function<void(eng::Object&)> longHair(float h, RunnerState state, float seconds) {
  return [h, state, seconds](eng::Object& o) {
    o.addComponent<RunnerPoser>().snapTo(state, seconds);
    // For h = 1.3 this gives 2.275, 2.275 and 2.015. The floor of 0.25 takes over below h of about
    // 0.16, so very short hair is not flattened along z.
    const eng::vec3 scale(1.75f * h, 1.75f * h, std::max(1.55f * h, 0.25f));
    // The loop variable is a std::string so that "Hair" + side joins text; two plain literals
    // could not be added.
    for (const std::string side : {"Left", "Right"}) {
      eng::Object* piece = findPart(o, "Hair" + side);
      if (!piece) continue;
      piece->transform().setLocalScale(scale);
      // Longer hair lifts further: about 21 degrees at h = 1.3, 40 at 2.5.
      piece->transform().setLocalEulerAngles({0, 0, -16.0f * h});
      // Strands are numbered from 1. The first keeps the angle it was built with, and the bend
      // starts at the second.
      for (int i = 2; i <= kHairSegments; ++i) {
        if (eng::Object* strand = findPart(o, "Hair" + side + std::to_string(i))) {
          strand->transform().setLocalEulerAngles({0, 0, -7.0f});
        }
      }
    }
  };
}

// A flat piece tipped toward the viewer so what lies on it can be read.
void tipUp(eng::Object& o) { o.transform().setLocalEulerAngles({0, 0, 55}); }

// The scissors caught wide open.
void openBlades(eng::Object& o) {
  // Setting the angles replaces all three, so the half turn about y is given along with the swing.
  // 13 degrees each way leaves 26 between the blades.
  if (eng::Object* a = findPart(o, "Part1")) a->transform().setLocalEulerAngles({0, 180, 13});
  if (eng::Object* b = findPart(o, "Part2")) b->transform().setLocalEulerAngles({0, 180, -13});
}

// Every colour's symbol at once, side by side, in the order of kSymbolColours.
Model allSymbolsModel() {
  Model m = colourSymbolsModel();
  float z = 1.8f;
  for (std::string_view colour : kSymbolColours) {
    // A colour whose part is not in the model is skipped before z moves on, so it leaves no gap in
    // the row. Four symbols land at 1.8, 0.6, -0.6 and -1.8, centred on 0.
    const int part = m.find(symbolPartName(colour));
    if (part < 0) continue;
    m.part(part).active = true;
    m.part(part).pose.position = {0, 0, z};
    z -= 1.2f;
  }
  return m;
}

// The runner wearing each item of the wardrobe, the rest of her look the
// starting one: hair styles from behind with grown hair, so the tails show.
std::vector<CatalogEntry> wardrobeEntries() {
  std::vector<CatalogEntry> out;
  for (const wardrobe::Item& item : wardrobe::catalogue()) {
    // A new Look for each item, so one item's choice never carries over into the next entry.
    wardrobe::Look look;
    if (item.kind == wardrobe::Kind::Hair) look.hair = item.id;
    if (item.kind == wardrobe::Kind::Outfit) look.outfit = item.id;
    if (item.kind == wardrobe::Kind::Extras) look.extras = item.id;
    // The look is captured by value, because the builder is called long after this turn of the
    // loop has ended.
    const auto build = [look] { return characterModel(girlLook(look, palette::kHairBlue), "Runner"); };
    const std::string label = std::string(wardrobe::kindName(item.kind)) + " " + std::string(item.id);
    if (item.kind == wardrobe::Kind::Hair) {
      out.push_back({label, build, 40.0f, longHair(1.3f, RunnerState::Idle, 0.0f)});
    } else {
      // The backpack would be hidden from the front: 205 + 130 = 335 degrees shows her from
      // behind, 25 degrees off straight.
      const float view = item.id == "backpack" ? kCharacterView + 130.0f : kCharacterView;
      out.push_back({label, build, view, posed(RunnerState::Idle, 0.0f)});
    }
  }
  return out;
}

std::vector<CatalogEntry> allEntries() {
  // Models are not built here, since the table stores functions; builders that need an argument
  // are wrapped in a lambda. Entries with no fourth value are shown as built.
  std::vector<CatalogEntry> entries = {
      {"runner", runnerModel, kCharacterView, posed(RunnerState::Idle, 0.0f)},
      {"runner walk", runnerModel, kCharacterView - 60.0f, posed(RunnerState::Walk, 0.28f)},
      {"runner happy", runnerModel, kCharacterView, posed(RunnerState::Win, 0.3f, "good")},
      {"runner sad", runnerModel, kCharacterView, posed(RunnerState::Idle, 0.0f, "bad")},
      {"runner spin", runnerModel, kCharacterView, posed(RunnerState::TwistStart, 0.0f)},
      {"runner sitting", runnerModel, kCharacterView - 70.0f, posed(RunnerState::SitDown, 0.0f)},
      {"runner long hair", runnerModel, 30.0f, longHair(2.5f, RunnerState::Run, 0.2f)},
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
      {"scissors", scissorsModel, kTrackView, openBlades},
      {"saw", sawModel, kTrackView},
      {"cube", cubeModel, kTrackView},
      {"cube pieces", cubeModel, kTrackView, showPieces},
      {"colour platform", [] { return colorPlatformModel(colour::pink); }, kTrackView},
      {"colour symbols", allSymbolsModel, -90.0f},
      {"ground", [] { return groundModel(10.0f); }, kTrackView},
      {"pit", [] { return pitModel(4.0f); }, kTrackView},
      {"finish line", finishLineModel, kTrackView},
      {"finish sector x3", [] { return finishSectorModel(3.0f); }, kTrackView},
      {"sector pieces", [] { return finishSectorModel(1.5f); }, kTrackView, showPieces},
      {"meter mark x1.1", [] { return finishMeterMarkModel(multiplierText(1.1f)); }, -90.0f, tipUp},
      {"finish tower", towerModel, kTrackView},
      {"candy", candyModel, kTrackView},
      {"star", starModel, kTrackView},
      {"balloon", balloonModel, kTrackView},
      {"lollipop", lollipopModel, kTrackView},
      {"cloud", cloudModel, 0.0f},
      {"hills", hillsModel, 0.0f},
      {"rainbow", rainbowModel, 0.0f},
  };
  // Wardrobe entries come from the catalogue, so a new item there appears here without a new row.
  // The returned list is a temporary, so its entries can be moved out.
  for (CatalogEntry& e : wardrobeEntries()) entries.push_back(std::move(e));
  return entries;
}

}  // namespace

const std::vector<CatalogEntry>& catalog() {
  // A static local is initialised once, even if several threads call at the same time, and the
  // returned reference stays good until the program's statics are destroyed.
  static const std::vector<CatalogEntry> entries = allEntries();
  return entries;
}

}  // namespace models
