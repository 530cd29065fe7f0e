// Scissors, the saw, breakable cubes and turning decorations.
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/decor_models.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/obstacle_models.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/core/names.h"
#include "game/track/cube.h"
#include "game/track/rotateMe.h"
#include "game/track/saw.h"
#include "game/track/scissors.h"

using eng::vec3;

namespace {

// Light blades, so the push of the break throws them clear of the track.
constexpr float kBladeMass = 0.01f;
// Mass of one broken piece, five times that of a scissors blade; buildCube hands it to addDebris.
constexpr float kCubePieceMass = 0.05f;
// The breakable cube shares the gift box's model with the accessory box;
// a mint wrapping tells the two apart.
const eng::vec4 kCubeTint{0.55f, 1.0f, 0.8f, 1.0f};

// The piece's root carries the tag, the cutting trigger and the scissors component, while the two
// blades get bodies and solid boxes of their own so they can come away from it.
eng::Object& buildScissors(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const vec3 extent{p.number("length"), p.number("height"), p.number("width")};
  eng::Object& o = createPieceObject(scene, level, p);
  o.setTag(tag::Scissors);
  // The volume starts at the piece's position and runs forward, so its centre is shifted by half
  // the length and half the height. With the default fields (0.6 long, 1.5 high) the centre is at
  // x 0.3, y 0.75. The model below gets the same x shift to stay in the middle of the volume.
  pieces::addBox(o, {extent.x * 0.5f, extent.y * 0.5f, 0}, extent, true);
  eng::Object& look = models::addModel(o, models::scissorsModel());
  look.transform().setLocalPosition({extent.x * 0.5f, 0, 0});
  auto& s = o.addComponent<scissors>();
  eng::Object* blades[] = {models::findPart(look, "Part1"), models::findPart(look, "Part2")};
  for (eng::Object* blade : blades) {
    if (!blade) continue;
    // Kinematic bodies ignore forces and gravity, so the blades stay put in the model while they
    // are in this state.
    blade->addComponent<eng::Rigidbody>(eng::RigidbodyDesc{.mass = kBladeMass, .isKinematic = true, .angularDrag = 0.5f});
    // Blade and handle, thin across the run.
    pieces::addBox(*blade, {0, 0.22f, 0}, {0.2f, 1.45f, 0.08f}, false);
  }
  // Either pointer is null when the model lacks that part, as the loop skips a missing blade
  // without stopping the build.
  s.part1 = blades[0];
  s.part2 = blades[1];
  return o;
}

// Tag, trigger and saw component go on the model's Blade part rather than on the piece's root, so
// the cutting volume travels with the blade. If the model has no such part, the piece is scenery
// that cuts nothing.
eng::Object& buildSaw(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  eng::Object& look = models::addModel(o, models::sawModel());
  if (eng::Object* blade = models::findPart(look, "Blade")) {
    blade->setTag(tag::Scissors);  // the saw cuts like scissors
    blade->addComponent<eng::Collider>(
        eng::ColliderDesc{.shape = eng::ColliderShape::Sphere, .radius = 0.55f, .isTrigger = true});
    auto& s = blade->addComponent<saw>();
    // In rail units, like the speed: at the default speed of -40, the 30 units from the middle to
    // the edge take 0.75 s.
    s.pos = p.number("pos");
    s.speed = p.number("speed");
  }
  return o;
}

eng::Object& buildCube(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  eng::Object& look = models::addModel(o, models::cubeModel());
  // The tint multiplies the colour a part already has, so white turns to (0.55, 1, 0.8) and darker
  // colours keep their shading.
  models::forEachPart(look, [](eng::Object& part) {
    if (auto* r = part.getComponent<eng::MeshRenderer>()) r->material().color *= kCubeTint;
  });
  eng::Object* whole = models::findPart(look, "Whole");
  const float height = whole ? whole->transform().localPosition().y : 0.55f;
  // Unlike the scissors' volume, this one is centred on the position along the track, reaching 0.6
  // before and behind it. Its height follows the Whole part, or 0.55 if that is absent.
  pieces::addBox(o, {0, height, 0}, vec3(1.2f), true);
  auto& c = o.addComponent<cube>();
  c.wholeObject = whole;
  c.brokenObject = models::findPart(look, "Broken");
  // Takes the parts named Piece1, Piece2 and so on; the cube component keeps their colliders in
  // that order.
  c.brokenParts = pieces::addDebris(look, "Piece", vec3(0.5f), kCubePieceMass);
  return o;
}

// An unmatched name gives the star, which is also the field's default, so a new choice in the
// "look" field needs a branch here too.
models::Model decorationModel(const std::string& name) {
  if (name == "candy") return models::candyModel();
  if (name == "balloon") return models::balloonModel();
  if (name == "lollipop") return models::lollipopModel();
  return models::starModel();
}

rotateMe::axisType axisOf(const std::string& name) {
  if (name == "X") return rotateMe::axisType::X;
  if (name == "Z") return rotateMe::axisType::Z;
  return rotateMe::axisType::Y;
}

eng::Object& buildDecoration(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  eng::Object& look = models::addModel(o, decorationModel(p.text("look")));
  look.transform().setLocalScale(vec3(p.number("size")));
  eng::Object* visual = models::findPart(look, "Visual");
  // The spin goes on the inner Visual part where there is one, leaving the size set on the model's
  // root and the piece's own placement untouched.
  auto& r = (visual ? *visual : look).addComponent<rotateMe>();
  r.axis = axisOf(p.text("axis"));
  // Tens of degrees a second, so the default 9 is 90 degrees a second, a full turn in 4 s.
  r.speed = p.number("speed");
  return o;
}

}  // namespace

// The field names given here must match the strings the build functions read from PieceData.
void registerObstaclePieceKinds(PieceRegistry& registry) {
  registry.add({.name = "Scissors",
                .doc = "snapping scissors: cut 0.58 of hair, then fly apart in two blades",
                .fields = {pieces::sizeField("length", 0.6, "extent of the cutting volume along the track (x)"),
                           pieces::sizeField("width", 1.4, "extent of the cutting volume across the track (z), centred"),
                           pieces::sizeField("height", 1.5, "extent of the cutting volume upward (y)")},
                .build = buildScissors});
  registry.add({.name = "Saw",
                .doc = "a spinning saw blade sliding across the track in its rail: cuts like scissors",
                .fields = {pieces::numberField("speed", -40, -1000, 1000,
                                               "sliding speed in rail units a second (30 units reach the track's edge); "
                                               "the sign is the first direction"),
                           pieces::numberField("pos", 0, -30, 30, "starting place along the rail, -30 to 30")},
                .build = buildSaw});
  registry.add({.name = "Cube",
                .doc = "a gift box that bursts into pieces when a runner hits it (the U key breaks them all)",
                .fields = {},
                .build = buildCube,
                // Its pieces are bodies: a crowd of them costs the physics a frame's time.
                .maxCount = 200});
  registry.add({.name = "Decoration",
                .doc = "a sweet or toy that turns in place while the run is on; put it beside the track",
                .fields = {pieces::choiceField("look", "star", {"star", "candy", "balloon", "lollipop"}, "what it is"),
                           pieces::choiceField("axis", "Y", {"X", "Y", "Z"}, "its own axis it turns about"),
                           pieces::numberField("speed", 9, -100, 100, "tens of degrees a second; negative turns back"),
                           pieces::sizeField("size", 1, "uniform scale of the model")},
                .build = buildDecoration});
}
