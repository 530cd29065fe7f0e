#include "game/content/models/extra_models.h"

#include <cmath>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/body_plan.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

using namespace body;

const eng::vec3 kHead{0, kHeadCentre, 0};

// An alice band over the top of the head from ear to ear, just behind the
// fringe, with a bow on her left; its ends tuck into the hair at the ears.
eng::MeshData hairband() {
  const eng::vec4 colour = palette::kCushion;
  eng::MeshData arch = tinted(eng::torusMesh(kCapRadius + 0.012f, 0.026f, 32, 6), colour);
  arch = withoutHidden(arch, [](eng::vec3 p) { return p.z < -0.02f; });  // the half under her chin
  eng::MeshData m = eng::MeshData().append(arch, place({}, {-90, 0, 0}));  // the ring stands across the head
  eng::MeshData bow = tinted(eng::sphereMesh(0.035f, 8, 5), colour);
  for (float side : {-1.0f, 1.0f}) {
    bow.append(tinted(eng::sphereMesh(0.05f, 8, 5), colour), place({0, 0, side * 0.055f}, {side * 25.0f, 0, 0}, {0.5f, 1.1f, 1.2f}));
  }
  m.append(bow, place({0.17f, 0.2f, 0.0f}, {0, 0, 40}));
  return eng::MeshData().append(m, place(kHead, {-14, 0, 0}));
}

// Round frames over the eyes, a bridge and the arms back to the ears.
eng::MeshData glasses() {
  const eng::vec4 colour{0.55f, 0.22f, 0.8f, 1};
  eng::MeshData m;
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::torusMesh(0.064f, 0.013f, 18, 5), colour), place({side * 0.088f, 0, 0}, {90, 0, 0}));
    m.append(tinted(eng::roundedBoxMesh({0.015f, 0.018f, 0.2f}, 0.006f, 1), colour), place({side * 0.2f, 0.01f, -0.09f}, {0, side * -8.0f, 0}));
  }
  m.append(tinted(eng::roundedBoxMesh({0.05f, 0.014f, 0.014f}, 0.006f, 1), colour), place({0, 0.02f, 0.005f}));
  return eng::MeshData().append(m, place(kHead + eng::vec3(0, -0.005f, 0.232f)));
}

eng::MeshData backpack() {
  const eng::vec4 colour = palette::kOrange;
  const eng::vec4 strap{0.85f, 0.42f, 0.12f, 1};
  // Wide enough to show between her tails from the run camera behind her.
  eng::MeshData m = tinted(eng::roundedBoxMesh({0.27f, 0.27f, 0.13f}, 0.05f, 2), colour);
  m = eng::MeshData().append(m, place({0, 0.17f, -0.19f}));
  m.append(tinted(eng::roundedBoxMesh({0.18f, 0.1f, 0.04f}, 0.018f, 1), {1.0f, 0.85f, 0.4f, 1}), place({0, 0.1f, -0.26f}));
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::roundedBoxMesh({0.035f, 0.02f, 0.22f}, 0.008f, 1), strap), place({side * 0.075f, 0.33f, -0.02f}, {-6, 0, 0}));
    m.append(tinted(eng::roundedBoxMesh({0.035f, 0.19f, 0.02f}, 0.008f, 1), strap), place({side * 0.075f, 0.23f, 0.125f}, {-8, 0, 0}));
  }
  return m;
}

// A knitted scarf round the neck, striped, one end hanging down her front
// and one down her back.
eng::MeshData scarf() {
  const eng::vec4 red = palette::kDanger;
  const eng::vec4 cream{1.0f, 0.95f, 0.85f, 1};
  eng::MeshData m = tinted(eng::torusMesh(0.1f, 0.048f, 18, 8), red);
  m = eng::MeshData().append(m, place({0, 0.375f, 0}, {8, 0, 0}));
  for (float side : {1.0f, -1.0f}) {
    for (int k = 0; k < 3; ++k) {
      const eng::vec4 c = k % 2 == 0 ? red : cream;
      m.append(tinted(eng::roundedBoxMesh({0.075f, 0.06f, 0.03f}, 0.012f, 1), c),
               place({side * 0.07f, 0.31f - 0.058f * static_cast<float>(k), side * 0.135f}, {side * -6.0f, 0, 6}));
    }
  }
  return m;
}

MeshPtr shared(const char* key, eng::MeshData (*build)()) { return sharedMesh(key, build); }

}  // namespace

ExtraMeshes extraMeshes(std::string_view id) {
  if (id == "hairband") return {.head = shared("extras/hairband", hairband)};
  if (id == "glasses") return {.head = shared("extras/glasses", glasses)};
  if (id == "backpack") return {.body = shared("extras/backpack", backpack)};
  if (id == "scarf") return {.body = shared("extras/scarf", scarf)};
  return {};
}

}  // namespace models
