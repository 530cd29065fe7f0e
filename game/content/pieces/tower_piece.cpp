// The finish tower. The piece's position is where the runner is taken over,
// on the track a few units after the FinishStart line (she runs 6.8 units
// of finish run, so closer than that). The show itself stands beside the
// track, `show` away from that point: the end camera swings round to the
// runner's right and looks back across the track, so that is where it
// sees the tower. In the show's own space, turned `showYaw` so its front
// (-x) faces that camera:
//   origin          the column where the hair comes down; the level's
//                   FinishSector pieces stack there, kSectorPitch apart from
//                   the ground up (they are labelled on every side)
//   x = kTowerBack  the tower, drawn taller than the model's own so the
//                   hair has room to come down by its full 22 units
//   an island under both, solid, for the sector pieces to land on.
// The hair hangs from "HairParent"; the bow at the tip of the left braid
// carries the "HairTarget" volume on a kinematic body, which is what
// breaks the sectors it passes.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/content/looks/wear_look.h"
#include "game/content/models/character_model.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/palette.h"
#include "game/content/models/tower_model.h"
#include "game/content/pieces/hair_rope.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/core/names.h"
#include "game/track/finishTower.h"

using eng::vec3;
namespace pal = models::palette;

namespace {

constexpr float kTowerBack = 2.45f;     // the model's hair hangs this far in front of its tower
constexpr float kTowerStretch = 2.2f;   // height of our tower over the model's
constexpr float kBraidScale = 0.22f;    // braid length per unit of hair scale, over the model's
constexpr float kIslandRadius = 3.8f;
constexpr float kIslandCentre = 1.5f;  // along the show's x, between the column and the tower
constexpr float kIslandDepth = 1.2f;
const vec3 kPrince{-0.9f, 0.0f, 2.0f};  // beside the column, on the camera's left

void raise(eng::Object* part, float dy) {
  if (!part) return;
  eng::Transform& t = part->transform();
  t.setLocalPosition(t.localPosition() + vec3(0, dy, 0));
}

void addIsland(eng::Object& show) {
  models::Model m("Island");
  m.addPart("Rock", -1,
            models::sharedMesh("piece/island", [] { return eng::cylinderMesh(kIslandRadius, kIslandDepth, 40); }),
            pal::lit(pal::kTrackSide), models::at({0, -kIslandDepth * 0.5f, 0}));
  m.addPart("Lawn", -1, models::sharedMesh("piece/lawn", [] { return eng::cylinderMesh(kIslandRadius - 0.15f, 0.1f, 40); }),
            pal::lit(pal::kHill), models::at({0, -0.04f, 0}));
  eng::Object& island = models::addModel(show, m);
  island.transform().setLocalPosition({kIslandCentre, 0, 0});
  const float side = kIslandRadius * 1.6f;  // a box a little inside the round top
  pieces::addBox(island, {0, -kIslandDepth * 0.5f, 0}, {side, kIslandDepth, side}, false);
}

// A strand from where each braid hangs at rest down to where it is now;
// painted with the rest of her hair.
void addRopes(finishTower& t, eng::Object& look, eng::Object& hairParent) {
  for (float z : {-0.22f, 0.22f}) {
    models::Model m("HairRope");
    m.addPart("Strand", -1, models::sharedMesh("piece/towerrope", [] { return eng::cylinderMesh(0.5f, 1.0f, 12); }),
              pal::lit(models::towerGirlLook().hair));
    eng::Object* strand = models::findPart(models::addModel(look, m), "Strand");
    if (!strand) continue;
    auto& rope = strand->addComponent<HairRope>();
    rope.top = hairParent.transform().localPosition();
    rope.end = &hairParent;
    rope.side = {0, 0, z};
    if (auto* r = strand->getComponent<eng::MeshRenderer>()) t.hairElements.push_back(r);
  }
}

// The girl, her hair and the prince, as finishTower needs them.
void wireTower(finishTower& t, eng::Object& look) {
  t.girl = models::findPart(look, "TowerGirl");
  t.prince = models::findPart(look, "Prince");
  t.hairParent = models::findPart(look, "HairParent");
  t.hairLeft = models::findPart(look, "HairLeft");
  t.hairRight = models::findPart(look, "HairRight");
  for (const char* first : {"HairLeft1", "HairRight1"}) {
    if (eng::Object* knot = models::findPart(look, first)) knot->transform().setLocalScale(vec3(kBraidScale));
  }
  // Her hair on her head, over the rail and down the braids (the prince keeps his own).
  for (eng::MeshRenderer* r : models::hairRenderers(look)) t.hairElements.push_back(r);
  if (eng::Object* parent = t.hairParent.get()) addRopes(t, look, *parent);
  if (eng::Object* bow = models::findPart(look, "HairTarget")) {
    t.camTarget = bow;
    bow->setTag(tag::HairTarget);
    bow->addComponent<eng::Rigidbody>(eng::RigidbodyDesc{.useGravity = false, .isKinematic = true});
    bow->addComponent<eng::Collider>(
        eng::ColliderDesc{.shape = eng::ColliderShape::Sphere, .radius = 0.3f, .isTrigger = true});
  }
}

eng::Object& buildFinishTower(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const vec3 extent{p.number("length"), p.number("height"), p.number("width")};
  eng::Object& o = createPieceObject(scene, level, p);
  pieces::addBox(o, {extent.x * 0.5f, extent.y * 0.5f, 0}, extent, true);

  eng::Object& show = scene.create("TowerShow", &o.transform());
  show.transform().setLocalPose(p.vector("show"), eng::euler(0, p.number("showYaw"), 0));
  addIsland(show);
  eng::Object& look = models::addModel(show, models::towerModel());
  look.transform().setLocalPosition({kTowerBack, 0, 0});
  // Everything up on the balcony goes up with the stretched tower.
  const float lift = models::kBalconyHeight * (kTowerStretch - 1.0f);
  if (eng::Object* tower = models::findPart(look, "Tower")) tower->transform().setLocalScale({1, kTowerStretch, 1});
  for (const char* part : {"TowerGirl", "HairBridge", "HairParent"}) raise(models::findPart(look, part), lift);
  if (eng::Object* prince = models::findPart(look, "Prince")) {
    prince->transform().setLocalPose(kPrince - vec3(kTowerBack, 0, 0), eng::euler(0, -90, 0));
  }

  // The girl up there is the runner at the end of her run: she wears her look.
  eng::Object* girl = models::findPart(look, "TowerGirl");
  if (eng::Object* runner = scene.find(objectName::PlayerPivot); runner && girl) followLook(*runner, *girl);

  auto& t = o.addComponent<finishTower>();
  t.finishHorizontalShift = p.number("finishHorizontalShift");
  wireTower(t, look);
  return o;
}

}  // namespace

void registerFinishTowerPieceKind(PieceRegistry& registry) {
  registry.add(
      {.name = "FinishTower",
       .doc = "the finish tower, exactly one: she is taken over at its position; its hair comes down at `show`",
       .fields = {pieces::sizeField("length", 3, "extent of the takeover volume along the track (x), from the position"),
                  pieces::sizeField("width", 6, "extent of the takeover volume across the track (z), centred"),
                  pieces::sizeField("height", 8, "extent of the takeover volume upward (y)"),
                  {.name = "show", .type = FieldType::Vec3, .defaultValue = {-17, 0, 5},
                   .doc = "where the tower and its hair column stand, from the position (the end camera looks there)"},
                  pieces::numberField("showYaw", -126, -360, 360, "turn of the tower about y, in degrees, to face the end camera"),
                  pieces::numberField("finishHorizontalShift", 0, -10, 10,
                                      "angle in radians that moves the end camera sideways by -10 x sin of it")},
       .build = buildFinishTower});
}
