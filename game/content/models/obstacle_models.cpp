#include "game/content/models/obstacle_models.h"

#include <cmath>
#include <string>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

// One blade with its handle, in the xy plane: blade up from the pivot, ring below.
eng::MeshData bladeMesh(float depthOffset, bool screw) {
  const std::vector<eng::vec2> leaf = {{0, 0.5f}, {-0.09f, 0.05f}, {-0.07f, -0.35f}, {0, -0.45f}, {0.07f, -0.35f}, {0.09f, 0.05f}};
  eng::MeshData m;
  m.append(tinted(prism(leaf, 0.035f), palette::kMetal), place({0, 0.45f, depthOffset}));
  // The handle's ends sit in the pivot and in the ring; the ring is a
  // finger's width thick, a few pixels.
  m.append(tinted(limb({0, -0.02f, depthOffset}, {0, -0.2f, depthOffset}, 0.045f, 0.04f, 10, 2), palette::kDanger));
  m.append(tinted(eng::torusMesh(0.15f, 0.045f, 20, 6), palette::kDanger), place({0, -0.36f, depthOffset}, {90, 0, 0}));
  if (screw) m.append(tinted(eng::cylinderMesh(0.045f, 0.13f, 16), palette::kGold), place({}, {90, 0, 0}));
  return m;
}

eng::MeshData sawBladeMesh() {
  eng::MeshData m = tinted(prism(gearOutline(18, 0.6f, 0.5f), 0.05f), palette::kMetal);
  m.append(tinted(eng::cylinderMesh(0.2f, 0.09f, 24), palette::kDanger), place({}, {90, 0, 0}));
  m.append(tinted(eng::cylinderMesh(0.07f, 0.12f, 16), palette::kMetalDark), place({}, {90, 0, 0}));
  // Holes drawn as dark dots on both faces: a disc just proud of each face,
  // nothing between them inside the blade.
  const eng::ProfilePoint dot[] = {{{0.05f, 0.028f}, {0, 1}}, {{0, 0.028f}, {0, 1}}};
  const eng::MeshData disc = eng::latheMesh(dot, 12);
  for (int i = 0; i < 6; ++i) {
    const float a = 6.2831855f * static_cast<float>(i) / 6.0f;
    for (float face : {90.0f, -90.0f}) {
      m.append(tinted(disc, palette::kMetalDark), place({0.33f * std::cos(a), 0.33f * std::sin(a), 0}, {face, 0, 0}));
    }
  }
  return m;
}

// The slot the saw runs in: a dark groove with danger stripes at both ends.
eng::MeshData railMesh() {
  eng::MeshData m = tinted(eng::roundedBoxMesh({0.3f, 0.08f, 3.5f}, 0.03f, 1), palette::kMetalDark);  // edges a pixel or two round
  m.append(tinted(eng::boxMesh({0.14f, 0.09f, 3.3f}), {0.16f, 0.14f, 0.2f, 1}), place({0, 0.005f, 0}));
  for (float side : {-1.0f, 1.0f}) {  // red and white blocks at both ends
    for (int i = 0; i < 3; ++i) {
      const eng::vec4 c = i % 2 == 0 ? palette::kDanger : palette::kWhite;
      m.append(tinted(eng::boxMesh({0.34f, 0.11f, 0.12f}), c), place({0, 0, side * (1.69f - 0.12f * static_cast<float>(i))}));
    }
  }
  return m;
}

constexpr float kGiftSize = 1.1f;
constexpr float kGiftRounding = 0.1f;

// Inside the gift's rounded box, with room for its facets.
bool insideGift(eng::vec3 p) {
  const eng::vec3 core(kGiftSize * 0.5f - kGiftRounding);
  return glm::length(glm::max(glm::abs(p) - core, eng::vec3(0.0f))) < kGiftRounding * 0.95f;
}

// The ribbons' insides and the bow's ends are in the box: left out.
eng::MeshData giftMesh() {
  eng::MeshData m = tinted(eng::roundedBoxMesh(eng::vec3(kGiftSize), kGiftRounding, 1), {0.55f, 0.45f, 1.0f, 1});
  const eng::vec4 ribbon{1.0f, 0.82f, 0.3f, 1};
  eng::MeshData wrapping;
  wrapping.append(eng::roundedBoxMesh({0.24f, 1.13f, 1.13f}, 0.03f, 1));
  wrapping.append(eng::roundedBoxMesh({1.13f, 1.13f, 0.24f}, 0.03f, 1));
  for (float side : {-1.0f, 1.0f}) {  // the bow
    wrapping.append(eng::torusMesh(0.14f, 0.05f, 16, 6), place({side * 0.14f, 0.62f, 0}, {0, 0, side * -35.0f}, {1, 1, 0.6f}));
  }
  wrapping.append(eng::sphereMesh(0.08f, 10, 6), place({0, 0.6f, 0}));
  m.append(tinted(withoutHidden(wrapping, insideGift), ribbon));
  return m;
}

}  // namespace

Model scissorsModel() {
  Model m("Scissors");
  const int blades = m.addPivot("Blades", -1, at({0, 1.0f, 0}, {0, 90, 0}));
  m.addPart("Part1", blades, sharedMesh("obstacle/blade1", [] { return bladeMesh(-0.022f, true); }),
            palette::vertexColored(), at({}, {0, 180, -2}));
  m.addPart("Part2", blades, sharedMesh("obstacle/blade2", [] { return bladeMesh(0.022f, false); }),
            palette::vertexColored(), at({}, {0, 180, 2}));
  return m;
}

Model sawModel() {
  Model m("Saw");
  m.addPart("Rail", -1, sharedMesh("obstacle/rail", railMesh), palette::vertexColored(), at({0, 0.04f, 0}));
  const int slider = m.addPivot("Slider", -1, at({0, 0.38f, 0}, {0, 90, 0}, eng::vec3(kSawTravelScale)));
  m.addPart("Blade", slider, sharedMesh("obstacle/saw", sawBladeMesh), palette::vertexColored(),
            at({}, {}, eng::vec3(1.0f / kSawTravelScale)));
  return m;
}

Model cubeModel() {
  Model m("Cube");
  m.addPart("Whole", -1, sharedMesh("obstacle/gift", giftMesh), palette::vertexColored(), at({0, 0.55f, 0}));
  const int broken = m.addPivot("Broken", -1, at({0, 0.55f, 0}));
  m.part(broken).active = false;
  const MeshPtr piece = sharedMesh("obstacle/giftpiece", [] { return eng::roundedBoxMesh(eng::vec3(0.52f), 0.06f, 1); });
  int n = 0;
  for (float x : {-0.28f, 0.28f}) {
    for (float y : {-0.28f, 0.28f}) {
      for (float z : {-0.28f, 0.28f}) {
        const bool ribbon = (n % 3) == 0;
        const eng::vec4 color = ribbon ? eng::vec4(1.0f, 0.82f, 0.3f, 1) : eng::vec4(0.55f, 0.45f, 1.0f, 1);
        m.addPart("Piece" + std::to_string(++n), broken, piece, palette::lit(color), at({x, y, z}));
      }
    }
  }
  return m;
}

}  // namespace models
