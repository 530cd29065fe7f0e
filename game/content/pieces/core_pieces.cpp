#include "game/content/pieces/core_pieces.h"

#include <cctype>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_shapes.h"
#include "game/content/colour_symbol.h"
#include "game/content/models/gate_models.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/obstacle_models.h"
#include "game/content/models/palette.h"
#include "game/content/models/pickup_models.h"
#include "game/content/models/tower_model.h"
#include "game/content/models/track_models.h"
#include "game/core/names.h"

using eng::vec3;

namespace {

FieldSpec size(const char* name, double fallback, const char* doc) {
  return {.name = name, .type = FieldType::Number, .defaultValue = fallback, .doc = doc, .min = 0.01, .max = 10000};
}

std::vector<FieldSpec> boxFields(double length, double width, double height) {
  return {size("length", length, "extent along the track (x), from the position forward"),
          size("width", width, "extent across the track (z), centred on the position"),
          size("height", height, "extent upward (y) from the position")};
}

// A trigger box filling the piece's length x height x width from its position.
void addVolume(eng::Object& o, vec3 extent, bool trigger = true) {
  o.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Box,
                                                  .center = {extent.x * 0.5f, extent.y * 0.5f, 0.0f},
                                                  .size = extent,
                                                  .isTrigger = trigger});
}

vec3 extentOf(const PieceData& p) { return {p.number("length"), p.number("height"), p.number("width")}; }

// Adds `model` under the piece at `position` (piece space), stretched
// across the track when the piece is narrower or wider than the model.
void addLook(eng::Object& piece, const models::Model& model, vec3 position, float widthScale = 1.0f) {
  eng::Object& look = models::addModel(piece, model);
  look.transform().setLocalPosition(position);
  if (widthScale != 1.0f) look.transform().setLocalScale({1.0f, 1.0f, widthScale});
}

using LookFn = void (*)(eng::Object& piece, const PieceData& p);

// A tagged trigger volume, the shape of most pieces, with its look.
PieceKind volumeKind(const char* name, const char* doc, double length, double width, double height, LookFn look,
                     std::vector<FieldSpec> extra = {}) {
  std::vector<FieldSpec> fields = boxFields(length, width, height);
  for (FieldSpec& f : extra) fields.push_back(std::move(f));
  return {.name = name,
          .doc = doc,
          .fields = std::move(fields),
          .build = [look](eng::Scene& scene, eng::Transform& level, const PieceData& p) -> eng::Object& {
            eng::Object& o = createPieceObject(scene, level, p);
            o.setTag(p.kind);
            addVolume(o, extentOf(p));
            if (look) look(o, p);
            return o;
          }};
}

models::GateKind gateKindOf(const std::string& kind) {
  if (kind == "Dec") return models::GateKind::Shrink;
  if (kind == "IncBlue") return models::GateKind::Blue;
  if (kind == "IncPink") return models::GateKind::Pink;
  if (kind == "IncGreen") return models::GateKind::Green;
  return models::GateKind::Growth;
}

void gateLook(eng::Object& piece, const PieceData& p) {
  addLook(piece, models::gateModel(gateKindOf(p.kind), p.number("width")), {p.number("length") * 0.5f, 0, 0});
}

// A colour gate that also grows the hair sits inside a growth volume
// ("Inc") a little longer at both ends, so she is always inside it first and
// the colour gate's own growth step then runs beside the volume's chain.
void colourGateLook(eng::Object& piece, const PieceData& p) {
  gateLook(piece, p);
  // "IncPink" paints pink: its symbol floats over the gate.
  std::string colour = p.kind.substr(3);
  for (char& c : colour) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ColourSymbol& symbol = addColourSymbol(piece, {p.number("length") * 0.5f, 2.75f, 0}, 0.6f, colour);
  symbol.replaces = models::findPart(piece, "Sign");
  if (!p.flag("grow")) return;
  constexpr float kLead = 0.25f;
  eng::Object& grow = piece.scene().create("Inc", &piece.transform());
  grow.setTag(tag::Inc);
  grow.transform().setLocalPosition({-kLead, 0, 0});
  addVolume(grow, extentOf(p) + vec3(2 * kLead, 0, 0));
}

void boxLook(eng::Object& piece, const PieceData& p) {
  eng::Object& look = models::addModel(piece, models::cubeModel());
  look.transform().setLocalPose({p.number("length") * 0.5f, 0, 0}, eng::euler(0, 20, 0));
  look.transform().setLocalScale(eng::vec3(0.7f));
}

// A flight zone shows as a glowing strip along the track.
void flyLook(eng::Object& piece, const PieceData& p) {
  models::Model m("FlyZone");
  m.addPart("Glow", -1, models::sharedMesh("track/flyzone", [] { return eng::boxMesh(vec3(1.0f)); }),
            models::palette::glass(models::palette::kSky, 0.45f),
            models::at({p.number("length") * 0.5f, 0.02f, 0}, {}, {p.number("length"), 0.04f, p.number("width") * 0.9f}));
  addLook(piece, m, {0, 0, 0});
}

// A death volume below the ground shows as a pit at the ground's level.
void dieLook(eng::Object& piece, const PieceData& p) {
  if (p.position.y >= 0.0f) return;
  addLook(piece, models::pitModel(p.number("length")), {p.number("length") * 0.5f, -p.position.y, 0},
          std::min(p.number("width"), models::kTrackWidth) / models::kTrackWidth);
}

void finishLineLook(eng::Object& piece, const PieceData& p) {
  addLook(piece, models::finishLineModel(), {p.number("length") * 0.5f, 0, 0});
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
  region.setTag(tag::Ground);
  region.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Box,
                                                       .center = {length * 0.5f, 0.15f, 0.0f},
                                                       .size = {length, 0.5f, width},
                                                       .isTrigger = true});
  addLook(o, models::groundModel(length), {length * 0.5f, 0, 0}, width / models::kTrackWidth);
  return o;
}

// The chair carries its own "Chair" volume (the object taken is the one
// touched); its "ChairStop" line is a sibling `stopAt` further on.
eng::Object& buildChair(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& chair = createPieceObject(scene, level, p);
  chair.setTag(tag::Chair);
  chair.addComponent<eng::Collider>(eng::ColliderDesc{
      .shape = eng::ColliderShape::Box, .center = {0.0f, 0.6f, 0.0f}, .size = {0.8f, 1.2f, 0.9f}, .isTrigger = true});
  addLook(chair, models::chairModel(), {0, 0, 0});
  PieceData stopData = p;
  stopData.position.x += p.number("stopAt");
  stopData.rotation = vec3(0.0f);
  eng::Object& stop = createPieceObject(scene, level, stopData, "ChairStop");
  stop.setTag(tag::ChairStop);
  addVolume(stop, {p.number("stopLength"), 4.0f, p.number("stopWidth")});
  models::Model stripe("StopLine");
  stripe.addPart("Stripe", -1, models::sharedMesh("track/stopline", [] { return eng::boxMesh(vec3(1.0f)); }),
                 models::palette::lit(models::palette::kWhite),
                 models::at({p.number("stopLength") * 0.5f, 0.01f, 0}, {}, {0.3f, 0.02f, models::kTrackWidth}));
  addLook(stop, stripe, {0, 0, 0});
  return chair;
}

eng::Object& buildFinalPoint(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  return createPieceObject(scene, level, p);
}

// Stands where the tower will be; the tower's own behaviour comes with the
// track pieces and attaches to this object.
}  // namespace

void registerCorePieceKinds(PieceRegistry& registry) {
  registry.add({.name = "Ground",
                .doc = "a slab to run on, its top at the position's height, with a \"Ground\" region over it",
                .fields = {size("length", 20, "extent along the track (x), from the position forward"),
                           size("width", 3.4, "extent across the track (z), centred"),
                           size("thickness", 1, "depth of the slab below its top")},
                .build = buildGround});
  registry.add(volumeKind("Inc", "growth gate: +1/15 hair and a coin every 0.2 s inside", 2, 1.4, 2.5, gateLook));
  registry.add(volumeKind("Dec", "shrink gate: -1/15 hair every 0.15 s inside", 2, 1.4, 2.5, gateLook));
  for (const char* colour : {"IncBlue", "IncPink", "IncGreen"}) {
    registry.add(volumeKind(colour, "colour gate: paints the hair", 2, 1.4, 2.5, colourGateLook,
                            {{.name = "grow", .type = FieldType::Bool, .defaultValue = false,
                              .doc = "also a growth gate (an Inc volume of the same size)"}}));
  }
  registry.add(volumeKind("Fly", "flight zone: she spins up and flies while inside, burning hair", 8, 3.4, 14, flyLook));
  registry.add({.name = "Chair",
                .doc = "a chair she takes and rides until its ChairStop",
                .fields = {size("stopAt", 12, "distance along x from the chair to its ChairStop line"),
                           size("stopLength", 1, "extent of the ChairStop volume along x"),
                           size("stopWidth", 8, "extent of the ChairStop volume across the track")},
                .build = buildChair});
  registry.add(volumeKind("AccessoriesBox", "gift box: she wears a random accessory", 0.8, 0.8, 0.8, boxLook));
  registry.add(volumeKind("Die", "deadly volume (a pit under a gap): the level is lost", 4, 8, 2, dieLook));
  registry.add(volumeKind("FinishStart", "finish line: the finish run toward the tower starts", 1, 6, 4, finishLineLook));
  registry.add({.name = "FinalPoint",
                .doc = "the end of the track for the race progress; exactly one, at x > 0",
                .fields = {},
                .build = buildFinalPoint});
}
