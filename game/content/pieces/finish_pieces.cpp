// The finish sectors and the finish meter.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/finish_models.h"
#include "game/content/models/world_text.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/palette.h"
#include "game/content/models/track_models.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/track/finishMeter.h"
#include "game/track/finishMeterItem.h"
#include "game/track/finishSector.h"

using eng::vec3;
namespace pal = models::palette;

namespace {

// Heavy enough that the sector's push lifts its pieces only a little: they
// tumble off the stack instead of flying out of the picture.
constexpr float kSectorPieceMass = 1.0f;
// One size serves the trigger, the solid block and, divided up, the pieces, so the three stay in
// step when it changes.
constexpr vec3 kSectorSize{1.2f, models::kSectorHeight, 2.6f};
constexpr int kMarkSpacingUnits = 70;  // local units between marks

// The sector carries a trigger on the piece itself and a separate solid box on its Whole part.
// finishSector gets both looks, whole and broken, plus the debris list, so it can swap one for the
// other when the block breaks.
eng::Object& buildFinishSector(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const float multiplier = p.number("Multiplicator");
  eng::Object& o = createPieceObject(scene, level, p);
  eng::Object& look = models::addModel(o, models::finishSectorModel(multiplier));
  // Raised by half the height so that the trigger's bottom rests at the piece's position; the
  // solid box below needs no offset, being placed in the Whole part's own space.
  const vec3 centre{0, kSectorSize.y * 0.5f, 0};
  pieces::addBox(o, centre, kSectorSize, true);
  auto& s = o.addComponent<finishSector>();
  s.Multiplicator = multiplier;
  s.wholeObject = models::findPart(look, "Whole");
  // The whole block is solid, so pieces of the sectors above land on it.
  if (eng::Object* whole = s.wholeObject.get()) pieces::addBox(*whole, vec3(0.0f), kSectorSize, false);
  s.brokenObject = models::findPart(look, "Broken");
  // A piece's box is as deep as the block along x, a third of its height and half its width. The
  // 0.06 taken off keeps neighbours from touching: across the track 2.6 / 2 - 0.06 = 1.24.
  s.brokenParts = pieces::addDebris(look, "Piece", {kSectorSize.x, kSectorSize.y / 3.0f - 0.06f, kSectorSize.z / 2.0f - 0.06f},
                                    kSectorPieceMass);
  return o;
}

// One mark of the meter, its scale undoing the meter's so it stands at full size.
eng::Prefab markPrefab(float meterScale) {
  // The scale is captured by value because the prefab is kept by the meter and can run after
  // buildFinishMeter has returned.
  return [meterScale](eng::Scene& scene, eng::Transform* parent) -> eng::Object& {
    eng::Object& mark = models::addModel(scene, models::finishMeterMarkModel(""), parent);
    // With a spacing of 1 the meter's scale is 1/70 and the mark's is 70, which multiply to 1. The
    // box below can therefore be given in full-size units.
    mark.transform().setLocalScale(vec3(1.0f / meterScale));
    pieces::addBox(mark, {0, 0.6f, 0}, {models::kMarkLength, 1.2f, models::kTrackWidth}, true);
    auto& item = mark.addComponent<finishMeterItem>();
    if (eng::Object* block = models::findPart(mark, "ColorBlock")) item.colorBlock = block->getComponent<eng::MeshRenderer>();
    // WorldText goes on the Label node itself because it replaces that node's children; on the
    // mark it would wipe out the colour block too.
    if (eng::Object* label = models::findPart(mark, "Label")) {
      item.itemText = &label->addComponent<models::WorldText>(0.5f, pal::lit(pal::kWhite));
    }
    item.color1 = pal::lit(pal::kTrackLilac);
    item.color2 = pal::lit(pal::kTrackPink);
    item.color3 = pal::glow(pal::kGold, 0.3f);
    return mark;
  };
}

eng::Object& buildFinishMeter(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  // Marks 70 local units apart land `spacing` apart once the meter is scaled: a spacing of 2 gives
  // 2/70, and 70 * 2/70 = 2.
  const float scale = p.number("spacing") / static_cast<float>(kMarkSpacingUnits);
  eng::Object& o = createPieceObject(scene, level, p);
  o.transform().setLocalScale(vec3(scale));
  // No mark is made here; the meter only receives the recipe for one. It must get the same scale
  // as the object above, or the marks would come out the wrong size.
  o.addComponent<finishMeter>().m_item = markPrefab(scale);
  return o;
}

}  // namespace

void registerFinishPieceKinds(PieceRegistry& registry) {
  registry.add({.name = "FinishSector",
                .doc = "a block under the tower's hair; the hair breaks it and its multiplier counts (the last one broken wins)",
                .fields = {pieces::numberField("Multiplicator", 2, 0, 1000, "the coin multiplier it awards")},
                .build = buildFinishSector});
  registry.add({.name = "FinishMeter",
                .doc = "a ruler of 199 marks x1.1 ... x20.9 along the track that light up as she runs over them",
                .fields = {pieces::sizeField("spacing", 1, "distance between two marks along the track")},
                .build = buildFinishMeter});
  // The tower's kind is registered from here too, so the caller needs no separate call for it.
  registerFinishTowerPieceKind(registry);
}
