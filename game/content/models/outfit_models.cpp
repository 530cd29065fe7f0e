/*
 * Builds the vertex-coloured meshes of a dressed character: thigh, shin, body and two arms, all
 * shaped and coloured by a CharacterLook. outfitLook() copies a look out of the wardrobe table and
 * gives it a key; outfitMeshes() then builds each mesh through sharedMesh() under that key, so
 * characters in the same outfit share them. The body gathers the torso, belt, skirt or trousers'
 * seat, dots and neckline into one mesh. Skirt checks and stripes are painted triangle by
 * triangle, while dots are small raised discs added on top.
 */
#include "game/content/models/outfit_models.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/body_plan.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

using namespace body;

constexpr float kTwoPi = 6.2831855f;
// Two sides for each of the 12 check sectors in skirtPaint(); a count that 12 does not divide
// would give ragged checks.
constexpr int kSkirtSides = 24;
constexpr int kSkirtRings = 5;  // bands from waist to hem, for the checks and the stripe

// The look's key stands for all its fields: two different looks with one key would share whichever
// meshes were built first. The sundress thigh is "character/outfit/sundress/thigh".
std::string key(const CharacterLook& look, const std::string& part) { return "character/" + look.key + "/" + part; }

// `mesh` with each triangle on its own corners, coloured by `paint` at its
// centre: a pattern as sharp as the mesh's facets, at no extra triangles.
eng::MeshData patterned(const eng::MeshData& mesh, const std::function<eng::vec4(eng::vec3)>& paint) {
  // Corners shared between triangles would blend their colours, so each triangle gets three
  // vertices of its own. The normals are copied unchanged, so the shading stays as smooth as
  // before.
  eng::MeshData out;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const eng::Vertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                               &mesh.vertices[mesh.indices[t + 2]]};
    const eng::vec4 colour = paint((v[0]->position + v[1]->position + v[2]->position) / 3.0f);
    const std::uint32_t a = out.addVertex(v[0]->position, v[0]->normal, colour);
    const std::uint32_t b = out.addVertex(v[1]->position, v[1]->normal, colour);
    const std::uint32_t c = out.addVertex(v[2]->position, v[2]->normal, colour);
    out.addTriangle(a, b, c);
  }
  return out;
}

// A point on the skirt, `t` from the waist (0) to the hem (1), `angle` round it.
eng::vec3 onSkirt(const CharacterLook& look, float t, float angle) {
  // Radius and height both run linearly with t, so the side is a straight cone. Angle 0 is +x
  // here, while onTorso() starts from +z.
  const float r = kTorsoRadius + (look.flare - kTorsoRadius) * t;
  const float y = kWaistY + (look.hem - kWaistY) * t;
  return {r * std::cos(angle), y, r * std::sin(angle)};
}

eng::vec3 skirtNormal(const CharacterLook& look, float angle) {
  // The normal is square to the side line: a skirt that widens by 0.1 over a drop of 0.2 has slope
  // 0.5, so its normal leans upward by 0.5 for each 1 outward. The hem must lie below the waist,
  // or this divides by zero or flips sign.
  const float slope = (look.flare - kTorsoRadius) / (kWaistY - look.hem);  // outward per unit down
  return glm::normalize(eng::vec3(std::cos(angle), slope, std::sin(angle)));
}

// A flat round dot lying on a surface at `p`, facing `normal`.
eng::MeshData dot(eng::vec3 p, eng::vec3 normal, float radius, eng::vec4 colour) {
  return eng::MeshData().append(tinted(prism(circleOutline(radius, 8), 0.012f), colour),
                                eng::trs(p, eng::fromToRotation({0, 0, 1}, normal), eng::vec3(1)));
}

eng::vec4 skirtPaint(const CharacterLook& look, eng::vec3 p) {
  const float t = (kWaistY - p.y) / (kWaistY - look.hem);
  // t * 5 picks the band: t = 0.5 gives 2. The lid at the hem has t = 1, which would give 5, so
  // the clamp puts it in band 4. A side triangle's centre lies a third of the way into its band
  // from one edge, so rounding cannot move it to the next.
  const int ring = std::clamp(static_cast<int>(t * kSkirtRings), 0, kSkirtRings - 1);
  switch (look.pattern) {
    case Pattern::Checks: {
      const float a = std::atan2(p.z, p.x) + eng::kPi;
      const int band = static_cast<int>(a / (kTwoPi / 12.0f));
      // The two tests add up to 0, 1 or 2, which mixes in 0, 0.45 or 0.9 of the pattern colour:
      // three tones, as in woven cloth where the stripes cross.
      const float dark = 0.45f * static_cast<float>((band % 2 == 0) + (ring % 2 == 0));
      return glm::mix(look.bottom, look.patternColour, dark);
    }
    // Band 3 of 0 to 4, from t = 0.6 to 0.8, which leaves one plain band between the stripe and
    // the hem.
    case Pattern::Stripe: return ring == kSkirtRings - 2 ? look.patternColour : look.bottom;
    case Pattern::Plain:
    case Pattern::Dots: return look.bottom;
  }
  return look.bottom;
}

eng::MeshData skirtMesh(const CharacterLook& look) {
  const float hem = look.hem, flare = look.flare;
  // Profile points are a radius and a height, each with its normal. The waist and hem points
  // appear twice, once with the lid's normal and once with the side's, which keeps those edges
  // sharp.
  std::vector<eng::ProfilePoint> profile = {{{0.0f, kWaistY}, {0, 1}}, {{kTorsoRadius, kWaistY}, {0, 1}}};
  const eng::vec2 side(1, (flare - kTorsoRadius) / (kWaistY - hem));
  for (int k = 0; k <= kSkirtRings; ++k) {
    // At angle 0 the point's x is the radius and its z is 0, so x and y serve directly as a
    // profile point.
    const eng::vec3 p = onSkirt(look, static_cast<float>(k) / kSkirtRings, 0.0f);
    profile.push_back({{p.x, p.y}, side});
  }
  profile.push_back({{flare, hem}, {0, -1}});
  profile.push_back({{0.0f, hem}, {0, -1}});
  eng::MeshData m = patterned(eng::latheMesh(profile, kSkirtSides), [&](eng::vec3 p) { return skirtPaint(look, p); });
  if (look.pattern == Pattern::Dots) {
    for (int row = 0; row < 2; ++row) {
      const int count = row == 0 ? 9 : 12;
      for (int i = 0; i < count; ++i) {
        // The lower row starts half a step round: its 12 dots are 30 degrees apart and begin at
        // 15. The upper row's 9 are 40 degrees apart and begin at 0.
        const float a = kTwoPi * (static_cast<float>(i) + 0.5f * static_cast<float>(row)) / static_cast<float>(count);
        m.append(dot(onSkirt(look, row == 0 ? 0.38f : 0.78f, a) + skirtNormal(look, a) * 0.003f, skirtNormal(look, a),
                     0.022f, look.patternColour));
      }
    }
  }
  if (look.frill) {
    // A frill of little waves along the hem, each a few pixels wide; their
    // inner halves are inside the skirt.
    eng::MeshData frill;
    for (int i = 0; i < 14; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / 14.0f;
      frill.append(eng::sphereMesh(0.035f, 6, 3), place({flare * std::cos(a), hem + 0.01f, flare * std::sin(a)}));
    }
    const auto insideSkirt = [hem, flare](eng::vec3 p) {
      const float t = (p.y - hem) / (kWaistY - hem);  // 0 at the hem, 1 at the waist
      // The skirt has flat sides, whose middles lie at cos(7.5 degrees), about 0.991, of the
      // corner radius. Testing against 0.98 keeps the limit inside them, so a point counted as
      // hidden is truly behind the cloth. Points below the hem are never hidden.
      return t > 0.0f && t < 1.0f && glm::length(eng::vec2(p.x, p.z)) < (flare + (kTorsoRadius - flare) * t) * 0.98f;
    };
    m.append(tinted(withoutHidden(frill, insideSkirt), palette::kWhite));
  }
  return m;
}

// On the torso's front (+z) or back, at height y of the body's frame.
eng::vec3 onTorso(float y, float angle) {
  // One percent outside the torso's upper radius, whatever the height, so that dots lie on the
  // cloth and not in it.
  const float r = kTorsoRadius * 1.01f;
  return {r * std::sin(angle), y, r * std::cos(angle)};
}

// The sailor's kerchief: a knot at the chest and its two ends below it.
eng::MeshData kerchief(eng::vec4 colour) {
  eng::MeshData m = tinted(eng::sphereMesh(0.026f, 8, 5), colour);
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::roundedBoxMesh({0.03f, 0.07f, 0.012f}, 0.006f, 1), colour), place({side * 0.018f, -0.04f, -0.004f}, {0, 0, side * 20.0f}));
  }
  // The knot was modelled at the origin with its ends hanging from it; the whole is moved to the
  // chest in one go.
  return eng::MeshData().append(m, place({0, 0.25f, 0.135f}));
}

eng::MeshData necklineMesh(const CharacterLook& look) {
  eng::MeshData m;
  switch (look.neckline) {
    case Neckline::Plain: break;
    case Neckline::RoundCollar:
      for (float side : {-1.0f, 1.0f}) {
        // A ball of radius 1, so the scale is directly its half sizes: a flat petal 0.136 wide and
        // 0.032 thick, tilted and turned outward on each side.
        m.append(tinted(eng::sphereMesh(1.0f, 10, 5), look.trim),
                 place({side * 0.052f, 0.335f, 0.098f}, {-45, side * 25.0f, 0}, {0.068f, 0.016f, 0.055f}));
      }
      break;
    case Neckline::SailorCollar:
      // A square flap over the upper back, its two ends crossing at the chest.
      m.append(tinted(eng::roundedBoxMesh({0.24f, 0.17f, 0.02f}, 0.008f, 1), look.trim), place({0, 0.33f, -0.115f}, {-28, 0, 0}));
      for (float side : {-1.0f, 1.0f}) {
        m.append(tinted(eng::roundedBoxMesh({0.05f, 0.17f, 0.018f}, 0.008f, 1), look.trim),
                 place({side * 0.06f, 0.3f, 0.118f}, {18, 0, side * 30.0f}));
      }
      m.append(kerchief(look.accent));
      break;
    case Neckline::Bib:
      m.append(tinted(eng::roundedBoxMesh({0.17f, 0.15f, 0.03f}, 0.012f, 1), look.bottom), place({0, 0.2f, 0.122f}));
      // The bib's front is at 0.122 + 0.015 = 0.137 and the pocket's at 0.139 + 0.005 = 0.144, so
      // it stands 0.007 proud. The darker shade sets it off; the last factor of 1 leaves alpha
      // alone.
      m.append(tinted(eng::roundedBoxMesh({0.07f, 0.05f, 0.01f}, 0.006f, 1), look.bottom * eng::vec4(0.8f, 0.8f, 0.8f, 1)),
               place({0, 0.19f, 0.139f}));  // the pocket
      for (float side : {-1.0f, 1.0f}) {
        // The strap from the bib over the shoulder.
        m.append(tinted(eng::roundedBoxMesh({0.035f, 0.1f, 0.02f}, 0.008f, 1), look.bottom),
                 place({side * 0.06f, 0.31f, 0.11f}, {-25, 0, 0}));
        m.append(tinted(eng::roundedBoxMesh({0.035f, 0.03f, 0.24f}, 0.008f, 1), look.bottom), place({side * 0.06f, 0.36f, -0.01f}));
        // Both back straps share one centre and lean 24 degrees opposite ways, which makes the
        // cross. They have the same colour, so the overlap does not show.
        m.append(tinted(eng::roundedBoxMesh({0.035f, 0.27f, 0.02f}, 0.008f, 1), look.bottom),  // down her back, crossed
                 place({0, 0.2f, -0.138f}, {0, 0, side * 24.0f}));
        m.append(tinted(eng::sphereMesh(0.014f, 6, 4), palette::kGold), place({side * 0.06f, 0.26f, 0.14f}));
      }
      break;
  }
  return m;
}

eng::MeshData thighMesh(const CharacterLook& look) {
  const eng::vec4 cloth = look.skirt ? palette::kSkin : look.bottom;
  // The lower radius, 0.056, is also the shin's upper one, so the knee has no step; change them
  // together.
  return tinted(limb({0, 0, 0}, {0, -kThigh, 0}, 0.068f, 0.056f, kLimbSides, kLimbRings), cloth);
}

eng::MeshData shinMesh(const CharacterLook& look) {
  // Trousers win over knee socks, which only show below a skirt.
  const eng::vec4 cloth = !look.skirt ? look.bottom : look.kneeSocks ? look.socks : palette::kSkin;
  eng::MeshData m = tinted(limb({0, 0, 0}, {0, -kShin, 0}, 0.056f, 0.046f, kLimbSides, kLimbRings), cloth);
  m.append(tinted(eng::cylinderMesh(0.05f, 0.06f, kLimbSides), look.socks), place({0, -kShin + 0.02f, 0}));  // sock
  // Set forward of the ankle for the toes: 0.2 long around z = 0.035, it reaches from -0.065 to
  // 0.135.
  m.append(tinted(eng::roundedBoxMesh({0.115f, 0.085f, 0.2f}, 0.04f, 1), look.shoes), place({0, -kShin - 0.03f, 0.035f}));
  return m;
}

eng::MeshData bodyMesh(const CharacterLook& look) {
  eng::MeshData m = tinted(limb({0, 0.04f, 0}, {0, 0.27f, 0}, 0.125f, kTorsoRadius, 14, 4), look.top);
  if (look.belt) m.append(tinted(eng::torusMesh(0.124f, 0.022f, 20, 4), look.accent), place({0, 0.07f, 0}));
  if (look.skirt) {
    m.append(skirtMesh(look));
  } else {
    m.append(tinted(limb({0, 0.04f, 0}, {0, -0.04f, 0}, 0.13f, 0.12f), look.bottom));  // trousers' seat
  }
  if (look.pattern == Pattern::Dots) {  // a dotted dress is dotted above the belt too
    for (int i = 0; i < 8; ++i) {
      // Dots 45 degrees apart, alternating between two heights. The 0.4 offset is about half a
      // step, so the front's centre falls between two dots.
      const float a = kTwoPi * static_cast<float>(i) / 8.0f + 0.4f;
      const float y = i % 2 == 0 ? 0.15f : 0.24f;
      m.append(dot(onTorso(y, a), glm::normalize(eng::vec3(std::sin(a), 0, std::cos(a))), 0.02f, look.patternColour));
    }
  }
  m.append(necklineMesh(look));
  return m;
}

eng::MeshData armMesh(const CharacterLook& look, float side) {
  eng::MeshData m = tinted(eng::sphereMesh(0.072f, 12, 7), look.top);  // puffy sleeve
  // side is the sign of x, -1 for the left arm and 1 for the right. The hand hangs slightly
  // outward, so the arms are mirror images and need a mesh each, while one leg mesh serves both
  // sides.
  const eng::vec3 hand(side * 0.035f, -kArm, 0.0f);
  // Both ends of the arm are buried, in the sleeve and in the hand.
  m.append(tinted(limb({side * 0.01f, -0.03f, 0}, hand, 0.045f, 0.04f, 10, 2), palette::kSkin));
  m.append(tinted(eng::sphereMesh(0.052f, 10, 6), palette::kSkin), place(hand + eng::vec3(0, -0.02f, 0)));
  return m;
}

// ---------------------------------------------------------------- the wardrobe's outfits

struct OutfitRecipe {
  // The name outfitLook() searches for, and part of the key it makes; the look's own key is not
  // set in the table.
  std::string_view id;
  CharacterLook look;
};

// kOutfits copies these two colours as it is initialised, so they must be defined above it.
const eng::vec4 kNavy{0.16f, 0.2f, 0.42f, 1};
const eng::vec4 kDenim{0.24f, 0.34f, 0.6f, 1};

// The first entry is also the fallback for unknown ids. Fields left out keep CharacterLook's
// defaults, and those named must follow the order in which it declares them.
const std::array kOutfits{
    OutfitRecipe{"sundress", {.top = {0.98f, 0.42f, 0.62f, 1}, .bottom = {0.62f, 0.46f, 0.98f, 1},
                              .shoes = {1.0f, 1.0f, 1.0f, 1}, .accent = {1.0f, 0.86f, 0.25f, 1}}},
    OutfitRecipe{"sailor", {.top = palette::kWhite, .bottom = kNavy, .shoes = {0.9f, 0.2f, 0.25f, 1},
                            .accent = {0.92f, 0.18f, 0.24f, 1}, .pattern = Pattern::Stripe,
                            .patternColour = palette::kWhite, .neckline = Neckline::SailorCollar, .trim = kNavy,
                            .belt = false, .frill = false}},
    OutfitRecipe{"plaid", {.top = {0.98f, 0.95f, 0.88f, 1}, .bottom = {0.86f, 0.2f, 0.24f, 1},
                           .shoes = {0.32f, 0.2f, 0.18f, 1}, .accent = {0.45f, 0.28f, 0.18f, 1},
                           .pattern = Pattern::Checks, .patternColour = {0.1f, 0.3f, 0.24f, 1},
                           .neckline = Neckline::RoundCollar, .trim = {0.86f, 0.2f, 0.24f, 1}, .frill = false,
                           .kneeSocks = true}},
    OutfitRecipe{"polka", {.top = {0.1f, 0.68f, 0.68f, 1}, .bottom = {0.1f, 0.68f, 0.68f, 1},
                           .shoes = {0.95f, 0.3f, 0.36f, 1}, .accent = palette::kWhite, .pattern = Pattern::Dots,
                           .patternColour = palette::kWhite, .neckline = Neckline::RoundCollar,
                           .trim = palette::kWhite, .belt = false, .frill = false, .flare = 0.25f}},
    OutfitRecipe{"overalls", {.top = {1.0f, 0.52f, 0.42f, 1}, .bottom = kDenim, .shoes = palette::kWhite,
                              .accent = kDenim, .neckline = Neckline::Bib, .belt = false, .frill = false,
                              .flare = 0.2f, .hem = -0.13f, .socks = {1.0f, 0.86f, 0.3f, 1}}},
    OutfitRecipe{"gala", {.top = {0.72f, 0.16f, 0.52f, 1}, .bottom = {0.72f, 0.16f, 0.52f, 1},
                          .shoes = palette::kGold, .accent = palette::kGold, .pattern = Pattern::Dots,
                          .patternColour = palette::kGold, .flare = 0.31f, .hem = -0.25f}},
};

}  // namespace

OutfitMeshes outfitMeshes(const CharacterLook& look) {
  // The builders hold look by reference, which is fine as sharedMesh() runs them before it
  // returns. Members are filled in order and hold their meshes, so building a later one cannot
  // sweep an earlier one from the store.
  return {.thigh = sharedMesh(key(look, "thigh"), [&] { return thighMesh(look); }),
          .shin = sharedMesh(key(look, "shin"), [&] { return shinMesh(look); }),
          .body = sharedMesh(key(look, "body"), [&] { return bodyMesh(look); }),
          .armLeft = sharedMesh(key(look, "armLeft"), [&] { return armMesh(look, -1.0f); }),
          .armRight = sharedMesh(key(look, "armRight"), [&] { return armMesh(look, 1.0f); })};
}

CharacterLook outfitLook(std::string_view id) {
  const OutfitRecipe* found = &kOutfits.front();
  for (const OutfitRecipe& r : kOutfits) {
    if (r.id == id) found = &r;
  }
  CharacterLook look = found->look;
  // Made from the id that was found, not the one asked for, so an unknown id shares the sundress's
  // meshes instead of storing copies under another key.
  look.key = "outfit/" + std::string(found->id);
  return look;
}

}  // namespace models
