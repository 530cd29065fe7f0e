/*
 * Builds the meshes of the decorations and wraps each one in a single-part model. A mesh function
 * joins basic shapes into one mesh, baking in the colours with tinted() and setting the pieces in
 * position with place(). The public functions at the end hand such a builder, with a key and
 * sometimes a material, to single(), which makes the model.
 */
#include "game/content/models/decor_models.h"

#include <cmath>
#include <vector>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

constexpr float kTwoPi = 6.2831855f;

// A wrapped sweet: a striped ball with a twisted wrapper at each end.
eng::MeshData candyMesh() {
  eng::MeshData m;
  const eng::vec4 a{1.0f, 0.45f, 0.65f, 1}, b = palette::kWhite;
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {  // stripes as thin slices of the ball
    const float y0 = -0.32f + 0.64f * static_cast<float>(i) / kBands;
    const float y1 = -0.32f + 0.64f * static_cast<float>(i + 1) / kBands;
    std::vector<eng::ProfilePoint> band;
    for (float y : {y0, y1}) {
      // 0.1024 is the ball's radius, 0.32, squared, so r is the ball's half width at height y. At
      // the poles rounding can push the difference just below zero, and the clamp keeps sqrt from
      // giving NaN.
      const float r = std::sqrt(std::max(0.1024f - y * y, 0.0f));
      band.push_back({{r, y}, glm::normalize(eng::vec2(r, y))});
    }
    // Each stripe is a lathe of its own, so colours change sharply at its edges. The 90 degree
    // turn lays the ball's axis along x, toward the wrapper ends.
    m.append(tinted(eng::latheMesh(band, 24), i % 2 ? a : b), place({}, {0, 0, 90}));
  }
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::coneMesh(0.2f, 0.3f, 16), a), place({side * 0.42f, 0, 0}, {0, 0, side * 90.0f}));
    m.append(tinted(eng::sphereMesh(0.05f, 8, 6), a), place({side * 0.3f, 0, 0}));
  }
  return m;
}

eng::MeshData starMesh() {
  eng::MeshData m = tinted(prism(starOutline(5, 0.5f, 0.24f), 0.2f), palette::kGold);
  // The paler star is smaller but deeper, 0.26 against 0.2, so its face stands clear of the gold
  // one instead of fighting it for depth.
  m.append(tinted(prism(starOutline(5, 0.3f, 0.14f), 0.26f), {1.0f, 0.92f, 0.5f, 1}));
  return m;
}

// Balloons float beside the track, a few dozen pixels across at most.
eng::MeshData balloonMesh() {
  eng::MeshData m = tinted(eng::sphereMesh(0.4f, 16, 12), {1.0f, 0.35f, 0.5f, 1});
  eng::MeshData out;
  // The stretch gives the ball a half height of 0.472 around y = 0.15, so its bottom lies at
  // -0.322, where the knot at -0.34 meets it.
  out.append(m, place({0, 0.15f, 0}, {}, {1, 1.18f, 1}));
  out.append(tinted(eng::coneMesh(0.07f, 0.1f, 10), {1.0f, 0.35f, 0.5f, 1}), place({0, -0.34f, 0}, {180, 0, 0}));
  std::vector<eng::vec3> string;
  for (int i = 0; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    string.push_back({0.06f * std::sin(t * 9.0f), -0.38f - 0.8f * t, 0});
  }
  const float radius[] = {0.012f};  // a pixel thick
  out.append(tinted(tube(string, radius, 4), palette::kWhite));
  out.append(tinted(eng::sphereMesh(0.1f, 10, 6), palette::kWhite), place({-0.14f, 0.32f, -0.28f}, {}, {0.6f, 1.2f, 0.6f}));
  return out;
}

eng::MeshData lollipopMesh() {
  eng::MeshData m;
  // A spiral of two colours, drawn as a thick tube coiled in the xy plane:
  // twenty points a turn keep it round a few dozen pixels across, and the
  // middle of the tube lies inside the disc.
  constexpr float kDisc = 0.3f, kDiscThickness = 0.09f;
  std::vector<eng::vec3> coil;
  for (int i = 0; i <= 60; ++i) {
    const float a = kTwoPi * 3.0f * static_cast<float>(i) / 60.0f;
    const float r = 0.04f + 0.3f * static_cast<float>(i) / 60.0f;
    coil.push_back({r * std::cos(a), r * std::sin(a) + 0.3f, 0});
  }
  const float radius[] = {0.055f};
  // Tests for the inside of the white disc. Its centre, radius and thickness must match the
  // cylinder added below. The tube's radius of 0.055 is more than half the disc's thickness,
  // 0.045, so the spiral stands 0.01 out of both faces.
  const auto inDisc = [](eng::vec3 p) {
    return std::fabs(p.z) < kDiscThickness * 0.5f && std::hypot(p.x, p.y - 0.3f) < kDisc;
  };
  m.append(tinted(withoutHidden(tube(coil, radius, 8), inDisc), {0.55f, 0.75f, 1.0f, 1}));
  m.append(tinted(eng::cylinderMesh(kDisc, kDiscThickness, 24), palette::kWhite), place({0, 0.3f, 0}, {90, 0, 0}));
  m.append(tinted(eng::cylinderMesh(0.035f, 0.9f, 10), palette::kWhite), place({0, -0.45f, 0}));
  return m;
}

eng::MeshData cloudMesh() {
  eng::MeshData m;
  // x, y, z is a puff's centre and w its radius. After the 0.8 squash, the bottoms of all but the
  // raised last puff lie between -0.3 and -0.25, a nearly level base.
  const eng::vec4 puffs[] = {{0, 0.5f, 0, 1.0f}, {-1.0f, 0.3f, 0.1f, 0.75f}, {1.0f, 0.35f, -0.1f, 0.8f},
                             {-1.8f, 0.15f, 0, 0.5f}, {1.8f, 0.15f, 0, 0.5f}, {0.4f, 0.9f, 0.2f, 0.7f}};
  for (const eng::vec4& p : puffs) {
    m.append(tinted(eng::sphereMesh(p.w, 20, 12), palette::kCloud), place({p.x, p.y, p.z}, {}, {1, 0.8f, 0.8f}));
  }
  return m;
}

eng::MeshData hillsMesh() {
  eng::MeshData m;
  const eng::vec4 hills[] = {{0, 0, 0, 3.0f}, {-4.2f, 0, 1.0f, 2.2f}, {4.0f, 0, 0.6f, 2.5f}, {-1.8f, 0, -1.5f, 2.0f}};
  for (int i = 0; i < 4; ++i) {
    const eng::vec4& h = hills[i];
    std::vector<eng::ProfilePoint> dome;
    for (int k = 0; k <= 10; ++k) {  // half a sphere, flattened below
      // t climbs from the rim to the top, so the quarter circle revolves into a dome that is open
      // below. Its cosine and sine also serve as a unit normal.
      const float t = (eng::kPi / 2) * static_cast<float>(k) / 10.0f;
      dome.push_back({{h.w * std::cos(t), h.w * std::sin(t)}, {std::cos(t), std::sin(t)}});
    }
    const eng::vec4 c = i % 2 == 0 ? palette::kHill : eng::vec4(0.68f, 0.92f, 0.6f, 1);
    m.append(tinted(eng::latheMesh(dome, 28), c), place({h.x, 0, h.z}, {}, {1, 0.7f, 1}));
  }
  return m;
}

eng::MeshData rainbowMesh() {
  const eng::vec4 bands[] = {{1.0f, 0.45f, 0.5f, 1}, {1.0f, 0.7f, 0.35f, 1}, {1.0f, 0.92f, 0.4f, 1},
                             {0.5f, 0.88f, 0.5f, 1}, {0.45f, 0.7f, 1.0f, 1}, {0.7f, 0.5f, 1.0f, 1}};
  eng::MeshData m;
  for (int i = 0; i < 6; ++i) {
    // Radii shrink by 0.22 a band, from 3.0 to 1.9, while each tube is 0.24 thick, so neighbours
    // overlap slightly and leave no gap.
    const float r = 3.0f - 0.22f * static_cast<float>(i);
    std::vector<eng::vec3> arc;
    for (int k = 0; k <= 32; ++k) {
      const float a = eng::kPi * static_cast<float>(k) / 32.0f;
      arc.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    const float radius[] = {0.12f};
    m.append(tinted(tube(arc, radius, 8), bands[i]));
  }
  return m;
}

// The mesh is requested by key, so every builder needs a key of its own. The -1 hangs the part
// straight from the model's root.
Model single(const char* name, const char* key, eng::MeshData (*build)(), eng::Material material = palette::vertexColored()) {
  Model m(name);
  m.addPart("Visual", -1, sharedMesh(key, build), material);
  return m;
}

}  // namespace

Model candyModel() { return single("Candy", "decor/candy", candyMesh); }
Model starModel() { return single("Star", "decor/star", starMesh, palette::vertexColored(palette::kGold, 0.15f)); }
Model balloonModel() { return single("Balloon", "decor/balloon", balloonMesh); }
Model lollipopModel() { return single("Lollipop", "decor/lollipop", lollipopMesh); }
Model cloudModel() { return single("Cloud", "decor/cloud", cloudMesh, palette::vertexColored(palette::kWhite, 0.2f)); }
Model hillsModel() { return single("Hills", "decor/hills", hillsMesh); }
Model rainbowModel() { return single("Rainbow", "decor/rainbow", rainbowMesh, palette::vertexColored(palette::kWhite, 0.1f)); }

}  // namespace models
