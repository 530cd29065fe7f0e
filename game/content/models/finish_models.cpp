/*
 * Builds the finish's multiplier blocks and meter marks, along with the text and colour that go
 * with a multiplier. Geometry is shared between models under fixed keys and left uncoloured, so
 * the colour of a particular multiplier comes in through the material. A sector holds its intact
 * block and its broken pieces together, with the pieces switched off at first.
 */
#include "game/content/models/finish_models.h"

#include <cmath>
#include <cstdio>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/glyphs.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"
#include "game/content/models/track_models.h"

namespace models {

namespace {

constexpr eng::vec3 kSectorSize{1.2f, kSectorHeight, 2.6f};
const eng::vec4 kMarkInk{0.36f, 0.24f, 0.58f, 1};

eng::MeshData sectorMesh() {
  eng::MeshData m = eng::roundedBoxMesh(kSectorSize, 0.12f, 1);
  // A deeper band round the foot, just outside the block.
  m.append(tinted(eng::roundedBoxMesh({kSectorSize.x + 0.03f, 0.1f, kSectorSize.z + 0.03f}, 0.04f, 1), {0.78f, 0.78f, 0.78f, 1}),
           place({0, -kSectorHeight * 0.5f + 0.16f, 0}));
  return m;
}

// A lying text's turn: letters face up (+y), read toward -z, tops toward +x.
eng::quat lyingText() {
  // The columns are where the letters' x, y and z axes end up. The third is the cross product of
  // the first two, which makes this a pure rotation, as quat_cast needs.
  return glm::quat_cast(eng::mat3(eng::vec3(0, 0, -1), eng::vec3(1, 0, 0), eng::vec3(0, -1, 0)));
}

}  // namespace

std::string multiplierText(float value) {
  char text[32];
  // Seven digits hide the float's rounding error: 1.1f is really about 1.10000002. %g also drops
  // trailing zeros.
  std::snprintf(text, sizeof text, "x%.7g", static_cast<double>(value));
  return text;
}

eng::vec4 multiplierColor(float value) {
  // Cool to warm along a pastel rainbow as the multiplier grows.
  static const eng::vec4 stops[] = {{0.45f, 0.75f, 1.0f, 1}, {0.45f, 0.88f, 0.6f, 1}, {1.0f, 0.85f, 0.3f, 1},
                                    {1.0f, 0.6f, 0.3f, 1},   {1.0f, 0.42f, 0.6f, 1},  {0.7f, 0.45f, 1.0f, 1}};
  constexpr int kStops = 6;
  // Each 1/0.6 of multiplier moves one stop on: 2.5 gives t = 0.9, nine tenths of the way from the
  // first stop to the second. Values below 1 take the first colour, and from about 11 the colours
  // start over, the last stop blending back into the first.
  const float t = std::fmod(std::max(value - 1.0f, 0.0f) * 0.6f, static_cast<float>(kStops));
  const int i = static_cast<int>(t);
  return glm::mix(stops[i % kStops], stops[(i + 1) % kStops], t - static_cast<float>(i));
}

Model finishSectorModel(float multiplier) {
  Model m("FinishSector");
  const eng::vec4 color = multiplierColor(multiplier);
  const int whole = m.addPart("Whole", -1, sharedMesh("finish/sector", sectorMesh), palette::lit(color),
                              at({0, kSectorHeight * 0.5f, 0}));
  const std::string label = multiplierText(multiplier);
  const eng::Material ink = palette::lit(palette::kWhite);
  // Long labels shrink to stay within 2.1 of the face's 2.6 width: a text width of 4.2 gives
  // height 0.5. The inner max keeps an empty label from dividing by zero.
  const float height = std::min(0.7f, 2.1f / std::max(textWidth(label), 1.0f));
  // The label on every side, just proud of the block's faces.
  const float dx = kSectorSize.x * 0.5f + 0.07f, dz = kSectorSize.z * 0.5f + 0.07f;
  addText(m, whole, "LabelFront", label, at({-dx, 0.15f, 0}, {0, 90, 0}), height, ink);
  addText(m, whole, "LabelBack", label, at({dx, 0.15f, 0}, {0, -90, 0}), height, ink);
  const float side = std::min(0.5f, 1.0f / std::max(textWidth(label), 1.0f));
  addText(m, whole, "LabelLeft", label, at({0, 0.15f, dz}, {0, 180, 0}), side, ink);
  addText(m, whole, "LabelRight", label, at({0, 0.15f, -dz}), side, ink);

  const int broken = m.addPivot("Broken", -1, at({0, kSectorHeight * 0.5f, 0}));
  m.part(broken).active = false;
  // Three rows of two pieces fill the block's outline. Taking 0.04 off the height and depth leaves
  // thin cracks between them.
  const eng::vec3 piece(kSectorSize.x, kSectorSize.y / 3.0f - 0.04f, kSectorSize.z / 2.0f - 0.04f);
  const MeshPtr mesh = sharedMesh("finish/sectorpiece", [piece] { return eng::roundedBoxMesh(piece, 0.08f, 1); });
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (float z : {-0.25f, 0.25f}) {
      const float y = (static_cast<float>(row) - 1.0f) * kSectorSize.y / 3.0f;
      m.addPart("Piece" + std::to_string(++n), broken, mesh, palette::lit(color), at({0, y, z * kSectorSize.z}));
    }
  }
  return m;
}

Model finishMeterMarkModel(std::string_view label) {
  Model m("FinishMeterMark");
  const float width = kTrackWidth;
  // At 0.94 of kMarkLength, slabs set one mark length apart show a 0.06 gap.
  m.addPart("ColorBlock", -1,
            sharedMesh("finish/mark", [width] { return boxFaces({kMarkLength * 0.94f, 0.12f, width}, kAllFaces & ~kBottom); }),  // on the track
            palette::lit({0.7f, 0.86f, 1.0f, 1}), at({0, 0.06f, 0}));
  const float height = 0.5f;
  // The letters' depth is 0.12 of their height; lift them to rest on the slab.
  addText(m, -1, "Label", label, {eng::vec3(0, 0.12f + 0.06f * height, 0), lyingText(), eng::vec3(1)}, height,
          palette::lit(kMarkInk));
  return m;
}

}  // namespace models
