// The hint line: invisible, across the track, it shows a HUD hint when she
// crosses it.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/track/tutorTrigger.h"

namespace {

constexpr eng::vec3 kLine{1.0f, 4.0f, 8.0f};  // along, up, across: wider than the track

eng::Object& buildHint(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  pieces::addBox(o, {kLine.x * 0.5f, kLine.y * 0.5f, 0}, kLine, true);
  auto& t = o.addComponent<tutorTrigger>();
  t.tutor = p.text("hint");
  t.seconds = p.number("seconds");
  return o;
}

}  // namespace

void registerHintPieceKind(PieceRegistry& registry) {
  registry.add({.name = "Hint",
                .doc = "an invisible line across the track: crossing it shows a HUD hint",
                .fields = {pieces::choiceField("hint", "drag", {"drag", "fly", "colour"},
                                               "which hint: drag (until she first steers), fly or colour"),
                           pieces::numberField("seconds", 3, 0.5, 30, "how long the fly and colour hints stay")},
                .build = buildHint});
}
