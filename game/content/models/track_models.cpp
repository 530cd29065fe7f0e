#include "game/content/models/track_models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/glyphs.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"
#include "game/core/names.h"

namespace models {

namespace {

constexpr float kHalf = kTrackWidth * 0.5f;
constexpr float kTile = 2.0f;
// Long pieces are laid in sections: whole sections of one length, which
// every long piece shares, and a shorter one at the far end, so no mesh
// grows with a piece's length (a level may hold pieces 10000 long). A
// ground section holds 16 tiles and 32 kerb stripes: the colours run on.
constexpr float kGroundSection = 32.0f;
// A pit's spikes: rows kSpikeStep apart, kSpikeSection rows a section.
constexpr float kSpikeStep = 0.6f;
constexpr int kSpikeSection = 48;

std::string lengthKey(const char* kind, float length) {
  char key[48];
  std::snprintf(key, sizeof key, "track/%s/%.3f", kind, static_cast<double>(length));
  return key;
}

// Tiles across the surface in two pastel tones, candy-striped kerbs on both
// sides and a deeper body below. Every face meets its neighbours edge to
// edge; nothing lies on top of another face. The faces two pieces share,
// the tiles' undersides and the edges the kerbs cover are left out; the
// ends in `closedEnds` (kLeft, kRight) stay closed, for the gaps between
// grounds, and the others are open where the next section goes on.
eng::MeshData groundMesh(float length, unsigned closedEnds) {
  eng::MeshData m;
  auto ends = [closedEnds](int i, int count) {
    return ((i == 0 ? kLeft : 0u) | (i + 1 == count ? kRight : 0u)) & closedEnds;
  };
  const int tiles = std::max(1, static_cast<int>(std::ceil(length / kTile - 1e-3f)));
  for (int i = 0; i < tiles; ++i) {
    const float x0 = -length * 0.5f + kTile * static_cast<float>(i);
    const float x1 = std::min(x0 + kTile, length * 0.5f);
    const eng::vec4 c = i % 2 == 0 ? palette::kTrackPink : palette::kTrackLilac;
    m.append(tinted(boxFaces({x1 - x0, 0.12f, kTrackWidth}, kTop | ends(i, tiles)), c), place({(x0 + x1) * 0.5f, -0.06f, 0}));
  }
  const unsigned body = kAllFaces & ~kTop & ~((kLeft | kRight) & ~closedEnds);
  m.append(tinted(boxFaces({length, 0.45f, kTrackWidth}, body), palette::kTrackSide), place({0, -0.345f, 0}));
  const int stripes = std::max(1, static_cast<int>(std::ceil(length / 1.0f - 1e-3f)));
  for (int i = 0; i < stripes; ++i) {
    const float x0 = -length * 0.5f + static_cast<float>(i);
    const float x1 = std::min(x0 + 1.0f, length * 0.5f);
    const eng::vec4 c = i % 2 == 0 ? palette::kTrackEdge : palette::kHairPink;
    const unsigned faces = kTop | kBottom | kFront | kBack | ends(i, stripes);
    for (float side : {-1.0f, 1.0f}) {
      m.append(tinted(boxFaces({x1 - x0, 0.3f, 0.2f}, faces), c), place({(x0 + x1) * 0.5f, -0.03f, side * (kHalf + 0.1f)}));
    }
  }
  return m;
}

// Spikes three metres down, a few pixels wide: eight sides, and no base
// (it stands on the floor). `rows` rows `step` apart, centred on the origin.
eng::MeshData spikeRows(int rows, float step) {
  constexpr float depth = 3.0f;
  eng::MeshData m;
  const eng::MeshData cone = tinted(openCylinder(0.18f, 0.0f, 0.6f, 8), palette::kDanger);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < 5; ++j) {
      const float x = (static_cast<float>(i) + 0.5f - static_cast<float>(rows) * 0.5f) * step;
      const float z = -kHalf + (static_cast<float>(j) + 0.5f) * kTrackWidth / 5.0f + (i % 2 ? 0.2f : -0.2f);
      m.append(cone, place({x, -depth + 0.06f, z}));
    }
  }
  return m;
}

// The hole's walls and floor, with its spikes when `spikes`.
eng::MeshData pitVoidMesh(float length, bool spikes) {
  constexpr float depth = 3.0f;
  eng::MeshData m;
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::boxMesh({length, depth, 0.12f}), palette::kPitDark), place({0, -depth * 0.5f, side * (kHalf + 0.06f)}));
  }
  m.append(tinted(eng::boxMesh({0.12f, depth, kTrackWidth}), palette::kPitDark), place({length * 0.5f + 0.06f, -depth * 0.5f, 0}));
  m.append(tinted(eng::boxMesh({length, 0.12f, kTrackWidth}), {0.35f, 0.1f, 0.25f, 1}), place({0, -depth, 0}));
  if (spikes) {
    const int rows = std::max(1, static_cast<int>(length / kSpikeStep));
    m.append(spikeRows(rows, length / static_cast<float>(rows)));
  }
  return m;
}

// Red and white warning blocks along both lips of the hole.
eng::MeshData pitEdgesMesh(float length) {
  eng::MeshData m;
  constexpr int kBlocks = 8;
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < kBlocks; ++i) {
      const float z = -kHalf + (static_cast<float>(i) + 0.5f) * kTrackWidth / kBlocks;
      const eng::vec4 c = i % 2 == 0 ? palette::kDanger : palette::kWhite;
      m.append(tinted(eng::boxMesh({0.3f, 0.1f, kTrackWidth / kBlocks}), c), place({side * (length * 0.5f - 0.15f), -0.02f, z}));
    }
  }
  return m;
}

// A slab in the platform's colour with a white rim, its top at y = 0.
eng::MeshData platformMesh(eng::vec4 color, float length) {
  eng::MeshData m;
  m.append(tinted(eng::boxMesh({length - 0.3f, 0.12f, kTrackWidth - 0.3f}), color), place({0, -0.06f, 0}));
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::boxMesh({length, 0.12f, 0.15f}), palette::kWhite), place({0, -0.06f, side * (kHalf - 0.075f)}));
    m.append(tinted(eng::boxMesh({0.15f, 0.12f, kTrackWidth - 0.3f}), palette::kWhite), place({side * (length * 0.5f - 0.075f), -0.06f, 0}));
  }
  m.append(tinted(eng::boxMesh({length, 0.4f, kTrackWidth}), color * eng::vec4(0.8f, 0.8f, 0.8f, 1)), place({0, -0.32f, 0}));
  return m;
}

// White bars along the glass box's edges.
eng::MeshData glassFrameMesh(eng::vec3 size) {
  eng::MeshData m;
  const eng::vec3 h = size * 0.5f;
  constexpr float t = 0.07f;
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      m.append(eng::roundedBoxMesh({t, size.y, t}, 0.03f, 1), place({x * h.x, h.y, z * h.z}));
    }
    m.append(eng::roundedBoxMesh({t, t, size.z}, 0.03f, 1), place({x * h.x, size.y, 0}));
  }
  for (float z : {-1.0f, 1.0f}) m.append(eng::roundedBoxMesh({size.x, t, t}, 0.03f, 1), place({0, size.y, z * h.z}));
  return m;
}

// The emblem floats inside the glass box, a few dozen pixels tall.
eng::MeshData paintDropMesh() {
  eng::MeshData m = eng::sphereMesh(0.28f, 16, 10);
  m.append(eng::coneMesh(0.25f, 0.42f, 16), place({0, 0.23f, 0}));
  return m;
}

eng::MeshData heartOutlineMesh(float size, float depth) {
  std::vector<eng::vec2> outline;
  for (int i = 0; i < 32; ++i) {
    const float t = 6.2831855f * static_cast<float>(i) / 32.0f;
    const float x = 16.0f * std::pow(std::sin(t), 3.0f);
    const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(eng::vec2(x, y + 2.0f) * (size / 32.0f));
  }
  return prism(outline, depth);
}

// A little rocking chair with a pink cushion, facing -x; its seat is centred
// over the root and its cushion top at the height a seated character sits.
eng::MeshData chairMesh() {
  constexpr float seatTop = 0.315f;
  // The sticks are a few pixels thick, their ends in the seat, the back or
  // the rockers.
  constexpr int kStickSides = 8;
  constexpr int kStickRings = 2;
  eng::MeshData m;
  m.append(tinted(eng::roundedBoxMesh({0.56f, 0.08f, 0.62f}, 0.03f, 1), palette::kWood), place({-0.04f, seatTop - 0.105f, 0}));
  m.append(tinted(eng::roundedBoxMesh({0.52f, 0.075f, 0.56f}, 0.035f, 2), palette::kCushion), place({-0.04f, seatTop - 0.035f, 0}));
  m.append(tinted(eng::roundedBoxMesh({0.08f, 0.78f, 0.62f}, 0.035f, 1), palette::kWood), place({0.24f, seatTop + 0.28f, 0}));
  m.append(tinted(heartOutlineMesh(0.3f, 0.04f), palette::kCushion), place({0.19f, seatTop + 0.36f, 0}, {0, 90, 0}));
  for (float z : {-1.0f, 1.0f}) {
    m.append(tinted(limb({-0.3f, seatTop + 0.16f, z * 0.3f}, {0.22f, seatTop + 0.16f, z * 0.3f}, 0.03f, 0.03f, kStickSides, kStickRings), palette::kWood));
    m.append(tinted(limb({-0.28f, seatTop - 0.1f, z * 0.3f}, {-0.28f, seatTop + 0.16f, z * 0.3f}, 0.025f, 0.025f, kStickSides, kStickRings), palette::kWood));
    for (float x : {-0.26f, 0.2f}) {
      m.append(tinted(limb({x, 0.06f, z * 0.26f}, {x, seatTop - 0.12f, z * 0.26f}, 0.03f, 0.03f, kStickSides, kStickRings), palette::kWood));
    }
    // The rocker: an arc of a wide circle under each pair of legs.
    std::vector<eng::vec3> arc;
    for (int i = 0; i <= 12; ++i) {
      const float a = (-22.0f + 44.0f * static_cast<float>(i) / 12.0f) * eng::kDeg2Rad;
      arc.push_back({-0.03f + 1.3f * std::sin(a), 1.33f - 1.3f * std::cos(a), z * 0.26f});
    }
    const float radius[] = {0.03f};
    m.append(tinted(tube(arc, radius, kStickSides), palette::kGoldDeep));
  }
  return m;
}

eng::MeshData checkerMesh() {
  eng::MeshData m;
  constexpr int kCols = 12;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const eng::vec4 c = (row + col) % 2 == 0 ? palette::kWhite : eng::vec4(0.2f, 0.18f, 0.28f, 1);
      m.append(tinted(eng::boxMesh({0.4f, 0.07f, kTrackWidth / kCols}), c),
               place({-0.2f + 0.4f * static_cast<float>(row), -0.015f, -kHalf + (static_cast<float>(col) + 0.5f) * kTrackWidth / kCols}));
    }
  }
  return m;
}

// Tall enough that the camera, following the runner, passes under the banner.
constexpr float kArchHeight = 4.6f;

// The posts stand on the ground with their tops in the banner.
eng::MeshData archMesh() {
  eng::MeshData m;
  for (float z : {-1.0f, 1.0f}) {
    m.append(tinted(openCylinder(0.1f, 0.1f, kArchHeight, 12), palette::kWhite), place({0, 0, z * (kHalf + 0.3f)}));
    m.append(tinted(eng::sphereMesh(0.17f, 14, 8), palette::kGold), place({0, kArchHeight + 0.55f, z * (kHalf + 0.3f)}));
  }
  m.append(tinted(eng::roundedBoxMesh({0.16f, 0.7f, kTrackWidth + 0.9f}, 0.08f, 2), palette::kHairPink),
           place({0, kArchHeight + 0.05f, 0}));
  return m;
}

}  // namespace

Model groundModel(float length) {
  length = std::max(length, 0.5f);
  Model m("Ground");
  // Whole sections from the near end, the rest in the last one.
  const int sections = std::max(1, static_cast<int>(std::ceil(length / kGroundSection - 1e-3f)));
  for (int i = 0; i < sections; ++i) {
    const float x0 = kGroundSection * static_cast<float>(i);
    const float piece = i + 1 == sections ? length - x0 : kGroundSection;
    const unsigned closed = (i == 0 ? kLeft : 0u) | (i + 1 == sections ? kRight : 0u);
    const std::string key = lengthKey("ground", piece) + (closed == (kLeft | kRight) ? "" : "/" + std::to_string(closed));
    m.addPart(i == 0 ? "Surface" : "Surface" + std::to_string(i + 1), -1,
              sharedMesh(key, [piece, closed] { return groundMesh(piece, closed); }), palette::vertexColored(),
              at({x0 + piece * 0.5f - length * 0.5f, 0, 0}));
  }
  return m;
}

Model pitModel(float length) {
  length = std::max(length, 0.5f);
  Model m("Pit");
  const int rows = static_cast<int>(length / kSpikeStep);
  if (rows <= kSpikeSection) {
    m.addPart("Void", -1, sharedMesh(lengthKey("pit", length), [length] { return pitVoidMesh(length, true); }),
              palette::vertexColored());
  } else {
    // Long: the spikes in sections of rows a fixed step apart, centred.
    m.addPart("Void", -1, sharedMesh(lengthKey("pitwalls", length), [length] { return pitVoidMesh(length, false); }),
              palette::vertexColored());
    const float start = -static_cast<float>(rows) * kSpikeStep * 0.5f;
    for (int first = 0; first < rows; first += kSpikeSection) {
      const int count = std::min(kSpikeSection, rows - first);
      m.addPart("VoidSpikes" + std::to_string(first / kSpikeSection + 1), -1,
                sharedMesh("track/pitspikes/" + std::to_string(count), [count] { return spikeRows(count, kSpikeStep); }),
                palette::vertexColored(),
                at({start + (static_cast<float>(first) + static_cast<float>(count) * 0.5f) * kSpikeStep, 0, 0}));
    }
  }
  m.addPart("Edges", -1, sharedMesh(lengthKey("pitedges", length), [length] { return pitEdgesMesh(length); }),
            palette::vertexColored());
  return m;
}

Model colorPlatformModel(std::string_view color, float length) {
  length = std::max(length, 1.0f);
  const eng::vec4 c = palette::hairColor(color);
  const std::string name(color.empty() ? colour::blue : color);
  Model m("ColorPlatform");
  m.addPart("Platform", -1, sharedMesh(lengthKey(("platform/" + name).c_str(), length), [c, length] { return platformMesh(c, length); }),
            palette::vertexColored());
  const eng::vec3 box(length - 0.2f, 1.7f, kTrackWidth - 0.1f);
  const int glass = m.addPart("Glass", -1, sharedMesh("track/glassbox", [] { return eng::boxMesh(eng::vec3(1.0f)); }),
                              palette::glass(glm::mix(c, palette::kWhite, 0.45f), 0.3f), at({0, box.y * 0.5f, 0}, {}, box));
  // Children of the glass carry their own scale, so undo the box's.
  const int keep = m.addPivot("Unscaled", glass, at({0, -0.5f, 0}, {}, 1.0f / box));
  m.addPart("GlassFrame", keep, sharedMesh(lengthKey("glassframe", length), [box] { return glassFrameMesh(box); }),
            palette::lit(palette::kWhite));
  m.addPart("Emblem", keep, sharedMesh("track/paintdrop", paintDropMesh), palette::glow(c, 0.25f), at({0, box.y * 0.5f, 0}));
  return m;
}

Model chairModel() {
  Model m("Chair");
  m.addPart("Seat", -1, sharedMesh("track/chair", chairMesh), palette::vertexColored());
  return m;
}

Model finishLineModel() {
  Model m("FinishLine");
  m.addPart("Stripe", -1, sharedMesh("track/checker", checkerMesh), palette::vertexColored());
  const int arch = m.addPart("Arch", -1, sharedMesh("track/arch", archMesh), palette::vertexColored());
  addText(m, arch, "Banner", "FINISH", at({-0.16f, kArchHeight + 0.05f, 0}, {0, 90, 0}), 0.42f, palette::lit(palette::kWhite));
  return m;
}

}  // namespace models
