/*
 * Defines the basic track pieces as registry kinds, each with a name, a list of fields with
 * defaults and limits, and a build function. Building reads the fields from the PieceData, creates
 * the piece's object under the level and gives it the colliders it needs. Plain trigger boxes
 * share volumeKind, while the ground, pickup, chair, final point and tower have builders of their
 * own. Nothing here reacts to a contact: the pieces only carry tags and volumes for other code to
 * act on.
 */
#include "game/content/core_pieces.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

using eng::vec3;

namespace {

// The lower limit of 0.01 keeps every extent above zero, and also keeps stopAt positive, so a
// chair's stop line lies ahead of the chair.
FieldSpec size(const char* name, double fallback, const char* doc) {
  return {.name = name, .type = FieldType::Number, .defaultValue = fallback, .doc = doc, .min = 0.01, .max = 10000};
}

// The parameters run length, width, height, which is not the x, y, z order of the colliders;
// extentOf does the reordering.
std::vector<FieldSpec> boxFields(double length, double width, double height) {
  return {size("length", length, "extent along the track (x), from the position forward"),
          size("width", width, "extent across the track (z), centred on the position"),
          size("height", height, "extent upward (y) from the position")};
}

// A trigger box filling the piece's length x height x width from its position.
void addVolume(eng::Object& o, vec3 extent, bool trigger = true) {
  // The centre is offset by half the length and half the height but not across the track. An
  // extent of (2, 2.5, 1.4) gets the centre (1, 1.25, 0), so it spans x 0 to 2, y 0 to 2.5 and z
  // -0.7 to 0.7.
  o.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Box,
                                                  .center = {extent.x * 0.5f, extent.y * 0.5f, 0.0f},
                                                  .size = extent,
                                                  .isTrigger = trigger});
}

// Puts the fields in axis order: length on x, height on y, width on z. The Inc defaults of length
// 2, width 1.4 and height 2.5 become (2, 2.5, 1.4).
vec3 extentOf(const PieceData& p) { return {p.number("length"), p.number("height"), p.number("width")}; }

// A tagged trigger volume, the shape of most pieces.
PieceKind volumeKind(const char* name, const char* doc, double length, double width, double height) {
  return {.name = name,
          .doc = doc,
          .fields = boxFields(length, width, height),
          .build = [](eng::Scene& scene, eng::Transform& level, const PieceData& p) -> eng::Object& {
            eng::Object& o = createPieceObject(scene, level, p);
            // The build function captures nothing, so the tag comes from the piece's own kind. The
            // registered name is therefore also the tag that contacts are recognised by, and
            // renaming a kind changes both.
            o.setTag(p.kind);
            addVolume(o, extentOf(p));
            return o;
          }};
}

eng::Object& buildGround(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const float length = p.number("length");
  const float width = p.number("width");
  const float thickness = p.number("thickness");
  eng::Object& o = createPieceObject(scene, level, p);
  // The solid slab she stands on, its top at the piece's height.
  o.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Box,
                                                  .center = {length * 0.5f, -thickness * 0.5f, 0.0f},
                                                  .size = {length, thickness, width}});
  // The "Ground" region: a thin trigger over the top, so leaving the slab
  // (a pit, a flight) ends the contact.
  eng::Object& region = scene.create("GroundVolume", &o.transform());
  region.setTag("Ground");
  // A centre at 0.15 with a height of 0.5 spans from 0.1 below the slab's top to 0.4 above it, so
  // the region overlaps whatever stands exactly on the surface.
  region.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Box,
                                                       .center = {length * 0.5f, 0.15f, 0.0f},
                                                       .size = {length, 0.5f, width},
                                                       .isTrigger = true});
  return o;
}

eng::Object& buildPlus(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  o.setTag("Plus");
  const float r = p.number("radius");
  // Raised by the radius plus 0.1 so the sphere floats clear of the ground: the default radius of
  // 0.35 puts the centre at 0.45 and the sphere between 0.1 and 0.8.
  o.addComponent<eng::Collider>(eng::ColliderDesc{
      .shape = eng::ColliderShape::Sphere, .center = {0.0f, r + 0.1f, 0.0f}, .radius = r, .isTrigger = true});
  return o;
}

// The chair carries its own "Chair" volume (the object taken is the one
// touched); its "ChairStop" line is a sibling `stopAt` further on.
eng::Object& buildChair(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& chair = createPieceObject(scene, level, p);
  chair.setTag("Chair");
  // Unlike the boxes from addVolume, this one is centred on the position along x as well, reaching
  // 0.4 to either side, and stands 1.2 high from the ground.
  chair.addComponent<eng::Collider>(eng::ColliderDesc{
      .shape = eng::ColliderShape::Box, .center = {0.0f, 0.6f, 0.0f}, .size = {0.8f, 1.2f, 0.9f}, .isTrigger = true});
  // The stop line is built from a copy of the chair's data, so the chair's own position and
  // rotation stay as they are.
  PieceData stopData = p;
  // The shift is along the level's x, whatever way the chair faces: with the default stopAt of 12,
  // a chair at x = 30 stops at x = 42.
  stopData.position.x += p.number("stopAt");
  // Without this reset a turned chair would turn its stop line too, and the line would no longer
  // lie square across the track.
  stopData.rotation = vec3(0.0f);
  eng::Object& stop = createPieceObject(scene, level, stopData, "ChairStop");
  stop.setTag("ChairStop");
  addVolume(stop, {p.number("stopLength"), 4.0f, p.number("stopWidth")});
  return chair;
}

// Adds no collider, so the piece is a bare position and its x is what matters.
eng::Object& buildFinalPoint(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  return createPieceObject(scene, level, p);
}

// Stands where the tower will be; the tower's own behaviour comes with the
// track pieces and attaches to this object.
eng::Object& buildFinishTower(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  // A trigger by default, so the tower's volume reports contacts without blocking anything.
  addVolume(o, {p.number("length"), p.number("height"), p.number("width")});
  return o;
}

}  // namespace

// The three numbers given to volumeKind are length, width and height: Fly with 8, 3.4, 14 is 8
// long, 3.4 wide and 14 high, and Die with 4, 8, 2 is 8 wide but only 2 high.
void registerCorePieceKinds(PieceRegistry& registry) {
  registry.add({.name = "Ground",
                .doc = "a slab to run on, its top at the position's height, with a \"Ground\" region over it",
                .fields = {size("length", 20, "extent along the track (x), from the position forward"),
                           size("width", 3.4, "extent across the track (z), centred"),
                           size("thickness", 1, "depth of the slab below its top")},
                .build = buildGround});
  registry.add(volumeKind("Inc", "growth gate: +1/15 hair and a coin every 0.2 s inside", 2, 1.4, 2.5));
  registry.add(volumeKind("Dec", "shrink gate: -1/15 hair every 0.15 s inside", 2, 1.4, 2.5));
  registry.add(volumeKind("IncBlue", "colour gate: paints the hair blue (grows it inside an Inc)", 2, 1.4, 2.5));
  registry.add(volumeKind("IncPink", "colour gate: paints the hair pink (grows it inside an Inc)", 2, 1.4, 2.5));
  registry.add(volumeKind("IncGreen", "colour gate: paints the hair green (grows it inside an Inc)", 2, 1.4, 2.5));
  registry.add({.name = "Plus",
                .doc = "hair pickup: +0.2 hair and a coin, used up on touch",
                .fields = {size("radius", 0.35, "radius of the pickup's sphere")},
                .build = buildPlus});
  registry.add(volumeKind("Scissors", "cuts 0.58 of hair", 0.6, 1.4, 1.5));
  registry.add(volumeKind("Fly", "flight zone: she spins up and flies while inside, burning hair", 8, 3.4, 14));
  registry.add({.name = "Chair",
                .doc = "a chair she takes and rides until its ChairStop",
                .fields = {size("stopAt", 12, "distance along x from the chair to its ChairStop line"),
                           size("stopLength", 1, "extent of the ChairStop volume along x"),
                           size("stopWidth", 8, "extent of the ChairStop volume across the track")},
                .build = buildChair});
  registry.add(volumeKind("AccessoriesBox", "gift box: she wears a random accessory", 0.8, 0.8, 0.8));
  registry.add(volumeKind("Die", "deadly volume (a pit under a gap): the level is lost", 4, 8, 2));
  registry.add(volumeKind("FinishStart", "finish line: the finish run toward the tower starts", 1, 6, 4));
  registry.add({.name = "FinalPoint",
                .doc = "the end of the track for the race progress; exactly one, at x > 0",
                .fields = {},
                .build = buildFinalPoint});
  registry.add({.name = "FinishTower",
                .doc = "where the finish tower stands; exactly one",
                .fields = boxFields(3, 6, 8),
                .build = buildFinishTower});
}
