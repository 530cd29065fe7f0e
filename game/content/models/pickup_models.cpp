#include "game/content/models/pickup_models.h"

#include <cmath>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

// Round pickups are a few dozen pixels across when they are taken: 24
// corners keep a rim round there.
constexpr int kCoinSides = 24;

// A coin standing on edge, its faces toward -x and +x. The disc's edge
// lies inside the rim and each star's back inside the disc: left out.
eng::MeshData coinMesh(bool superCoin) {
  const float r = superCoin ? 0.45f : 0.3f;
  const float thick = superCoin ? 0.09f : 0.07f;
  const float rim = thick * 0.62f;
  eng::MeshData m;
  m.append(tinted(eng::cylinderMesh(r * 0.92f, thick, kCoinSides), palette::kGold), place({}, {0, 0, 90}));
  m.append(tinted(eng::torusMesh(r * 0.92f, rim, kCoinSides, 6), palette::kGoldDeep), place({}, {0, 0, 90}));
  const eng::vec4 emblem = superCoin ? eng::vec4(1.0f, 0.42f, 0.62f, 1) : palette::kGoldDeep;
  for (float side : {-1.0f, 1.0f}) {
    // A raised star on each face (just proud of it, so it never fights the face for depth).
    const eng::MeshData star = prism(starOutline(5, r * 0.55f, r * 0.24f), thick * 0.4f);
    m.append(tinted(star, emblem), place({side * thick * 0.6f, 0, 0}, {0, 90, 0}));
  }
  return withoutHidden(m, [&](eng::vec3 p) {
    const float out = std::hypot(p.y, p.z);
    const bool inRim = std::hypot(out - r * 0.92f, p.x) < rim * 0.999f;
    const bool inDisc = out < r * 0.92f + 1e-4f && std::fabs(p.x) < thick * 0.5f - 1e-4f;
    return inRim || inDisc;
  });
}

// Two crossed bars with rounded edges; one step rounds an edge a few
// pixels wide.
eng::MeshData plusMesh() {
  eng::MeshData m = eng::roundedBoxMesh({0.22f, 0.62f, 0.22f}, 0.09f, 1);
  m.append(eng::roundedBoxMesh({0.22f, 0.22f, 0.62f}, 0.09f, 1));
  return m;
}

eng::MeshData ringMesh() {
  eng::MeshData out;
  out.append(tinted(eng::torusMesh(0.85f, 0.085f, 36, 6), palette::kGold), place({}, {0, 0, 90}));  // stand it up, facing the runner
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
