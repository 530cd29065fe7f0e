#include "game/content/models/pickup_models.h"

#include <cmath>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

// A coin standing on edge, its faces toward -x and +x.
eng::MeshData coinMesh(bool superCoin) {
  const float r = superCoin ? 0.45f : 0.3f;
  const float thick = superCoin ? 0.09f : 0.07f;
  eng::MeshData m;
  m.append(tinted(eng::cylinderMesh(r * 0.92f, thick, 32), palette::kGold), place({}, {0, 0, 90}));
  m.append(tinted(eng::torusMesh(r * 0.92f, thick * 0.62f, 32, 6), palette::kGoldDeep), place({}, {0, 0, 90}));
  const eng::vec4 emblem = superCoin ? eng::vec4(1.0f, 0.42f, 0.62f, 1) : palette::kGoldDeep;
  for (float side : {-1.0f, 1.0f}) {
    // A raised star on each face (just proud of it, so it never fights the face for depth).
    const eng::MeshData star = prism(starOutline(5, r * 0.55f, r * 0.24f), thick * 0.4f);
    m.append(tinted(star, emblem), place({side * thick * 0.6f, 0, 0}, {0, 90, 0}));
  }
  return m;
}

eng::MeshData plusMesh() {
  eng::MeshData m = eng::roundedBoxMesh({0.22f, 0.62f, 0.22f}, 0.09f, 2);
  m.append(eng::roundedBoxMesh({0.22f, 0.22f, 0.62f}, 0.09f, 2));
  return m;
}

eng::MeshData ringMesh() {
  constexpr float r = 0.85f;
  eng::MeshData m = tinted(eng::torusMesh(r, 0.085f, 48, 8), palette::kGold);
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831855f * static_cast<float>(i) / 12.0f;
    const eng::vec4 gem = i % 2 == 0 ? eng::vec4(1.0f, 0.45f, 0.7f, 1) : eng::vec4(0.45f, 0.8f, 1.0f, 1);
    m.append(tinted(eng::sphereMesh(0.08f, 12, 8), gem), place({r * std::cos(a), 0, r * std::sin(a)}));
  }
  eng::MeshData out;
  out.append(m, place({}, {0, 0, 90}));  // stand it up, facing the runner
  return out;
}

}  // namespace

Model coinModel(bool superCoin) {
  Model m(superCoin ? "SuperCoin" : "Coin");
  m.addPart("Visual", -1,
            sharedMesh(superCoin ? "pickup/supercoin" : "pickup/coin", [superCoin] { return coinMesh(superCoin); }),
            palette::vertexColored(palette::kGold, superCoin ? 0.22f : 0.12f), at({0, superCoin ? 0.9f : 0.75f, 0}));
  return m;
}

Model plusModel() {
  Model m("Plus");
  m.addPart("Mesh", -1, sharedMesh("pickup/plus", plusMesh), palette::glow(palette::kHairBlue, 0.2f),
            at({0, 0.7f, 0}, {0, 0, 0}));
  return m;
}

Model ringModel() {
  Model m("Ring");
  m.addPart("Ring", -1, sharedMesh("pickup/ring", ringMesh), palette::vertexColored(palette::kGold, 0.08f), at({0, 1.0f, 0}));
  return m;
}

}  // namespace models
