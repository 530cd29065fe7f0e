#include "game/content/models/tower_model.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/character_model.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

constexpr float kBaseRadius = 1.7f;
constexpr float kTopRadius = 1.55f;
constexpr float kRailRadius = 2.2f;
constexpr float kGirlX = -1.7f;
constexpr float kGirlScale = 1.6f;
const eng::vec3 kHairParent{-2.45f, kBalconyHeight + 1.2f, 0.0f};
const eng::vec4 kWindow{0.36f, 0.26f, 0.52f, 1};
const eng::vec4 kBand{1.0f, 0.72f, 0.84f, 1};
// Rings and posts are thin on screen even beside the tower: few sides round
// them. Round the wall they run with 32 corners, round at the few hundred
// pixels the tower spans in the end view.
constexpr int kRingSides = 5;
constexpr int kRailSides = 4;
constexpr int kPostSides = 4;
constexpr int kRound = 32;

float radiusAt(float y) { return kBaseRadius + (kTopRadius - kBaseRadius) * (y / kBalconyHeight); }

// Inside the tower's wall, or its turret's: what is stuck into them shows
// only its outer part.
bool insideWalls(eng::vec3 p) {
  const float r = std::hypot(p.x, p.z);
  if (p.y > 0.0f && p.y < kBalconyHeight) return r < radiusAt(p.y) - 0.005f;
  return p.y > kBalconyHeight && p.y < kBalconyHeight + 2.6f && r < 1.195f;
}

// A band round a wall of `radius`: the outer half of a ring, its edges
// tucked into the wall.
eng::MeshData bandMesh(float radius, float tube, int segments) {
  std::vector<eng::ProfilePoint> profile;
  for (int k = 0; k <= 3; ++k) {
    const float t = eng::kPi * (static_cast<float>(k) / 3.0f - 0.5f);
    const eng::vec2 n(std::cos(t), std::sin(t));
    profile.push_back({eng::vec2(radius - 0.02f, 0) + n * eng::vec2(tube + 0.02f, tube), n});
  }
  return eng::latheMesh(profile, segments);
}

// A dark window on the tower's front (toward -x) at height y, standing just
// proud of the curved wall.
void addWindow(eng::MeshData& m, float y, float width, float height) {
  const float r = radiusAt(y);
  m.append(tinted(eng::roundedBoxMesh({0.24f, height, width}, std::min(width, height) * 0.45f, 2), kWindow),
           place({-r + 0.02f, y, 0}));
  m.append(tinted(eng::roundedBoxMesh({0.2f, 0.1f, width + 0.2f}, 0.04f, 1), palette::kWhite),
           place({-r - 0.02f, y - height * 0.5f - 0.04f, 0}));
}

// The tower stands on the ground and carries its balcony: no bottom, and
// the ends of what stands on or under something else are left open.
eng::MeshData towerMesh() {
  eng::MeshData m;
  m.append(tinted(openCylinder(kBaseRadius, kTopRadius, kBalconyHeight, 40), palette::kStone));
  m.append(tinted(openCylinder(kBaseRadius + 0.15f, kBaseRadius + 0.15f, 0.4f, 40, /*lid=*/true), palette::kTrackSide));
  for (float y : {2.6f, 5.2f, 7.8f}) {
    m.append(tinted(bandMesh(radiusAt(y), 0.09f, kRound), kBand), place({0, y, 0}));
  }
  // Door with a knob, and two windows above it.
  m.append(tinted(eng::roundedBoxMesh({0.26f, 1.7f, 1.1f}, 0.45f, 2), palette::kWood), place({-kBaseRadius + 0.05f, 0.95f, 0}));
  m.append(tinted(eng::sphereMesh(0.07f, 10, 6), palette::kGold), place({-kBaseRadius - 0.1f, 0.9f, 0.3f}));
  addWindow(m, 4.0f, 0.6f, 0.9f);
  addWindow(m, 6.6f, 0.6f, 0.9f);

  // Balcony: a floor round the tower's top with a railing of little posts.
  m.append(tinted(eng::cylinderMesh(kRailRadius + 0.12f, 0.35f, kRound), kBand), place({0, kBalconyHeight - 0.175f, 0}));
  m.append(tinted(eng::torusMesh(kRailRadius + 0.12f, 0.1f, kRound, kRingSides), palette::kWhite), place({0, kBalconyHeight - 0.35f, 0}));
  for (int i = 0; i < 24; ++i) {  // from the floor into the rail
    const float a = 6.2831855f * static_cast<float>(i) / 24.0f;
    m.append(tinted(openCylinder(0.05f, 0.05f, 0.56f, kPostSides), palette::kWhite),
             place({kRailRadius * std::cos(a), kBalconyHeight, kRailRadius * std::sin(a)}));
  }
  m.append(tinted(eng::torusMesh(kRailRadius, 0.065f, kRound, kRailSides), palette::kWhite), place({0, kBalconyHeight + 0.56f, 0}));

  // Turret with its arched window, a pointed roof and a flag.
  m.append(tinted(openCylinder(1.2f, 1.2f, 2.6f, 36), palette::kStone), place({0, kBalconyHeight, 0}));
  m.append(tinted(eng::roundedBoxMesh({0.3f, 1.2f, 0.7f}, 0.3f, 2), kWindow), place({-1.12f, kBalconyHeight + 1.55f, 0.75f}));
  m.append(tinted(eng::coneMesh(1.7f, 2.9f, 36), palette::kRoof), place({0, kBalconyHeight + 2.6f + 1.45f, 0}));
  m.append(tinted(eng::torusMesh(1.62f, 0.09f, kRound, kRingSides), palette::kGold), place({0, kBalconyHeight + 2.62f, 0}));
  const float top = kBalconyHeight + 2.6f + 2.9f;
  m.append(tinted(eng::cylinderMesh(0.04f, 1.1f, 8), palette::kWhite), place({0, top + 0.45f, 0}));
  m.append(tinted(prism(std::vector<eng::vec2>{{0, 0.22f}, {0, -0.22f}, {0.62f, 0}}, 0.04f), palette::kHairPink),
           place({0, top + 0.75f, 0}, {0, 90, 0}));
  return withoutHidden(m, insideWalls);
}

// One knot of a braid hanging along -y; knots lean alternately for the plait.
// The braids hang far from the camera, a dozen pixels wide: a coarse knot
// looks the same there.
eng::MeshData braidKnotMesh(int index) {
  const float t = static_cast<float>(index) / static_cast<float>(kTowerBraidSegments - 1);
  const float radius = 0.085f - 0.03f * t;
  const float step = kTowerBraidLength / kTowerBraidSegments;
  const float lean = index % 2 == 0 ? 22.0f : -22.0f;
  return eng::MeshData().append(eng::sphereMesh(1.0f, 8, 6),
                                place({0, -step * 0.5f, 0}, {lean, 0, 0}, {radius, step * 0.75f, radius}));
}

// A bow at a braid's tip, a dozen pixels wide even in the end view.
eng::MeshData bowMesh() {
  eng::MeshData m = tinted(eng::sphereMesh(0.07f, 8, 6), palette::kHairPink);
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::coneMesh(0.09f, 0.2f, 8), palette::kHairPink), place({0, 0, side * 0.1f}, {side * 90.0f, 0, 0}));
  }
  return m;
}

// The braids from the girl's head over the railing to where they hang down:
// painted with the hair, but not scaled, so they stay put as the hair pays out.
eng::MeshData bridgeMesh() {
  eng::MeshData m;
  for (float z : {-0.22f, 0.22f}) {
    std::vector<eng::vec3> path;
    const eng::vec3 from{kGirlX - 0.12f, kBalconyHeight + 1.12f * kGirlScale, z * 1.3f};
    const eng::vec3 to = kHairParent + eng::vec3(0, 0.05f, z);
    for (int i = 0; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10.0f;
      eng::vec3 p = glm::mix(from, to, t);
      p.y += 0.35f * std::sin(t * eng::kPi);  // arc over the rail
      path.push_back(p);
    }
    const float radii[] = {0.08f, 0.085f};
    m.append(tube(path, radii, 8));
  }
  return m;
}

void addBraid(Model& m, int parent, const std::string& name, float z, const eng::Material& hair, bool target) {
  const int piece = m.addPivot(name, parent, at({0, 0, z}));
  const float step = kTowerBraidLength / kTowerBraidSegments;
  int up = piece;
  for (int i = 0; i < kTowerBraidSegments; ++i) {
    MeshPtr mesh = sharedMesh("tower/knot/" + std::to_string(i), [i] { return braidKnotMesh(i); });
    up = m.addPart(name + std::to_string(i + 1), up, std::move(mesh), hair, at({0, i == 0 ? 0.0f : -step, 0}));
  }
  m.addPart(target ? "HairTarget" : name + "Tip", up, sharedMesh("tower/bow", bowMesh), palette::vertexColored(),
            at({0, -step, 0}));
}

}  // namespace

Model towerModel() {
  Model m("FinishTower");
  const eng::Material hair = palette::lit(towerGirlLook().hair);
  m.addPart("Tower", -1, sharedMesh("tower/body", towerMesh), palette::vertexColored());
  m.embed(characterModel(towerGirlLook(), "TowerGirl"), -1, at({kGirlX, kBalconyHeight, 0}, {0, -90, 0}, eng::vec3(kGirlScale)));
  const int prince = m.embed(characterModel(princeLook(), "Prince"), -1, at({-3.7f, 0, 1.5f}, {0, -115, 0}, eng::vec3(1.45f)));
  // His hair keeps its own colour when the tower's is painted.
  for (int i = prince; i < static_cast<int>(m.parts().size()); ++i) {
    if (m.part(i).name == "HairCap") m.part(i).name = "PrinceHair";
  }
  m.addPart("HairBridge", -1, sharedMesh("tower/bridge", bridgeMesh), hair);
  const int parent = m.addPivot("HairParent", -1, at(kHairParent));
  addBraid(m, parent, "HairLeft", 0.22f, hair, true);
  addBraid(m, parent, "HairRight", -0.22f, hair, false);
  return m;
}

}  // namespace models
