#include "game/content/models/gate_models.h"

#include <cstdio>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

constexpr float kHeight = 2.2f;
constexpr float kBoard = 0.42f;

eng::vec4 colorOf(GateKind kind) {
  switch (kind) {
    case GateKind::Growth: return palette::kGrowth;
    case GateKind::Shrink: return palette::kDanger;
    case GateKind::Blue: return palette::kHairBlue;
    case GateKind::Pink: return palette::kHairPink;
    case GateKind::Green: return palette::kHairGreen;
  }
  return palette::kWhite;
}

const char* nameOf(GateKind kind) {
  switch (kind) {
    case GateKind::Growth: return "GrowthGate";
    case GateKind::Shrink: return "ShrinkGate";
    case GateKind::Blue: return "BlueGate";
    case GateKind::Pink: return "PinkGate";
    case GateKind::Green: return "GreenGate";
  }
  return "Gate";
}

// Two posts with ball tops and a board between them, `width` apart. A gate
// is a few hundred pixels tall when the runner reaches it, its posts and
// balls a dozen or two across: a dozen corners keep them round. The posts'
// ends are in the balls and the feet, the feet stand on the track.
eng::MeshData frameMesh(float width, eng::vec4 color) {
  eng::MeshData m;
  for (float side : {-0.5f, 0.5f}) {
    m.append(tinted(openCylinder(0.075f, 0.075f, kHeight, 10), color), place({0, 0, side * width}));
    m.append(tinted(eng::sphereMesh(0.12f, 12, 8), palette::kWhite), place({0, kHeight + 0.05f, side * width}));
    m.append(tinted(openCylinder(0.14f, 0.14f, 0.06f, 16, /*lid=*/true), palette::kWhite), place({0, 0, side * width}));
  }
  m.append(tinted(eng::roundedBoxMesh({0.16f, kBoard, width - 0.1f}, 0.07f, 2), palette::kWhite),
           place({0, kHeight - kBoard * 0.5f, 0}));
  m.append(tinted(eng::roundedBoxMesh({0.12f, 0.09f, width}, 0.04f, 1), color), place({0, kHeight - kBoard - 0.02f, 0}));
  return m;
}

// The board's symbol, standing proud of its front face (toward -x).
eng::MeshData signMesh(GateKind kind) {
  eng::MeshData shape;
  switch (kind) {
    case GateKind::Growth: shape = prism(plusOutline(0.32f, 0.1f), 0.08f); break;
    case GateKind::Shrink: shape = eng::roundedBoxMesh({0.32f, 0.1f, 0.08f}, 0.035f, 2); break;
    default:  // a paint drop: round below, pointed above
      shape.append(eng::sphereMesh(0.11f, 12, 8), place({0, -0.035f, 0}, {}, {1, 1, 0.7f}));
      shape.append(eng::coneMesh(0.1f, 0.17f, 12), place({0, 0.085f, 0}, {}, {1, 1, 0.7f}));
      break;
  }
  eng::MeshData m;
  m.append(shape, place({-0.1f, 0, 0}, {0, 90, 0}));  // the shape's flat side toward the runner
  return m;
}

}  // namespace

Model gateModel(GateKind kind, float width) {
  const eng::vec4 color = colorOf(kind);
  char key[64];
  std::snprintf(key, sizeof key, "gate/%s/%.3f", nameOf(kind), static_cast<double>(width));
  Model m(nameOf(kind));
  m.addPart("Frame", -1, sharedMesh(std::string(key) + "/frame", [&] { return frameMesh(width, color); }),
            palette::vertexColored());
  m.addPart("Panel", -1, sharedMesh("gate/panel", [] { return eng::boxMesh({0.04f, 1.0f, 1.0f}); }),
            palette::glass(color, 0.32f),
            at({0, (kHeight - kBoard) * 0.5f, 0}, {}, {1, kHeight - kBoard - 0.05f, width - 0.15f}));
  m.addPart("Sign", -1, sharedMesh(std::string("gate/sign/") + nameOf(kind), [kind] { return signMesh(kind); }),
            palette::glow(color, 0.15f), at({0, kHeight - kBoard * 0.5f, 0}));
  return m;
}

}  // namespace models
