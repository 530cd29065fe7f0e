// The pit: a hole across part of the track that loses the level when she
// steps into it.
//
// Her solid body always runs on the track's middle line; steering moves her
// visible body and her trigger volume, not the body. So the hole is a deadly
// volume that reaches up to the surface, where her trigger meets it as she
// steps in. It lies inside the hole's edges by her trigger's radius, so the
// contact comes once her middle is over the hole, not while she still
// stands on the slab beside it. The hole has an unseen floor, so that her body runs on along the
// middle line while she passes the hole on one side. Ground slabs are laid
// beside it (a full-width gap she must fly over is a gap in the Ground with
// a Die volume below instead).
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/track_models.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/content/rig_parts.h"
#include "game/core/names.h"

using eng::vec3;

namespace {

constexpr float kDepth = 4.0f;   // the deadly volume reaches this far down ...
constexpr float kReach = 0.2f;   // ... and this far above the surface
constexpr float kFloor = 1.0f;   // thickness of the unseen floor
constexpr float kNarrowest = 0.1f;  // a hole narrower than her still has a deadly middle

eng::Object& buildPit(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const float length = p.number("length");
  const float width = p.number("width");
  eng::Object& o = createPieceObject(scene, level, p);
  pieces::addBox(o, {length * 0.5f, -kFloor * 0.5f, 0}, {length, kFloor, width}, false);
  eng::Object& region = scene.create("GroundVolume", &o.transform());
  region.setTag(tag::Ground);
  pieces::addBox(region, {length * 0.5f, 0.15f, 0}, {length, 0.5f, width}, true);
  eng::Object& hole = scene.create("Die", &o.transform());
  hole.setTag(tag::Die);
  const auto inset = [](float extent) { return std::max(extent - 2.0f * rig::kBodyRadius, kNarrowest); };
  pieces::addBox(hole, {length * 0.5f, (kReach - kDepth) * 0.5f, 0}, {inset(length), kDepth + kReach, inset(width)},
                 true);
  eng::Object& look = models::addModel(o, models::pitModel(length));
  look.transform().setLocalPosition({length * 0.5f, 0, 0});
  look.transform().setLocalScale({1.0f, 1.0f, width / models::kTrackWidth});
  return o;
}

}  // namespace

void registerPitPieceKind(PieceRegistry& registry) {
  registry.add({.name = "Pit",
                .doc = "a hole across part of the track: stepping into it loses the level; lay Ground beside it",
                .fields = {pieces::sizeField("length", 4, "extent along the track (x), from the position forward"),
                           pieces::sizeField("width", 1.7, "extent across the track (z), centred on the position")},
                .build = buildPit});
}
