// The colour platform: a gap in the track that closes only for hair of its
// colour. Laid out from the piece's position along +x:
//   [-leadIn, 0)    where she is judged (the platform's trigger begins here)
//   [0, length)     the gap under its glass cover: the platform body waits
//                   `lift` above it and glides down into place (the HUD's
//                   fast pulse run lasts until it is down); a "Die" volume
//                   waits just under the track for a runner who falls in.
// The level leaves the ground out over [0, length).
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/content/colour_symbol.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/track_models.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/core/names.h"
#include "game/track/colorPlatform.h"

using eng::vec3;

namespace {

constexpr float kSlab = 0.6f;  // the platform body's depth below its top

std::string platformTag(const std::string& color) {
  std::string name = color;
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return "Platform" + name;
}

eng::Object& buildColorPlatform(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const std::string color = p.text("color");
  const float length = p.number("length");
  const float leadIn = p.number("leadIn");
  const float width = models::kTrackWidth;
  eng::Object& o = createPieceObject(scene, level, p);
  o.setTag(platformTag(color));
  pieces::addBox(o, {(length - leadIn) * 0.5f, 1.5f, 0}, {length + leadIn, 3.0f, width}, true);

  // Below the gap first, so the pit's walls stand behind the platform.
  eng::Object& pit = models::addModel(o, models::pitModel(length));
  pit.transform().setLocalPosition({length * 0.5f, 0, 0});
  eng::Object& look = models::addModel(o, models::colorPlatformModel(color, length));
  look.transform().setLocalPosition({length * 0.5f, 0, 0});
  // On the glass's front, where she is judged.
  addColourSymbol(o, {0.05f, 0.95f, 0}, 0.8f, color);

  // Deadly just under the track: a runner who drops into the closed gap
  // loses at once.
  eng::Object& die = scene.create("Die", &o.transform());
  die.setTag(tag::Die);
  pieces::addBox(die, {length * 0.5f, -1.1f, 0}, {length, 1.0f, width + 2.0f}, true);

  auto& cp = o.addComponent<colorPlatform>();
  if (eng::Object* body = models::findPart(look, "Platform")) {
    pieces::addBox(*body, {0, -kSlab * 0.5f, 0}, {length, kSlab, width}, false);
    eng::Object& ground = scene.create("GroundVolume", &body->transform());
    ground.setTag(tag::Ground);
    pieces::addBox(ground, {0, 0.15f, 0}, {length, 0.5f, width}, true);
    body->transform().setLocalPosition({0, p.number("lift"), 0});
    cp.platform = body;
  }
  cp.glass = models::findPart(look, "Glass");
  return o;
}

}  // namespace

void registerColorPlatformPieceKind(PieceRegistry& registry) {
  registry.add({.name = "ColorPlatform",
                .doc = "a gap that a platform closes only for hair of its colour (leave the ground out over it)",
                .fields = {pieces::choiceField("color", colour::pink.data(),
                                               {std::string(colour::blue), std::string(colour::pink),
                                                std::string(colour::green), std::string(colour::blonde)},
                                               "the hair colour that opens it"),
                           pieces::sizeField("length", 4, "length of the gap along the track (x), from the position"),
                           pieces::sizeField("leadIn", 7, "how far before the gap her hair colour is judged"),
                           pieces::numberField("lift", 2.5, 0, 100, "how far above the track the platform waits")},
                .build = buildColorPlatform});
}
