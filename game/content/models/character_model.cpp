#include "game/content/models/character_model.h"

#include <cctype>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/content/models/face_meshes.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

// Body plan, character space.
constexpr float kHipHeight = 0.60f;
constexpr float kThigh = 0.28f;
constexpr float kShin = 0.25f;
constexpr float kHipSpread = 0.085f;
constexpr float kShoulderY = 0.30f;
constexpr float kShoulderX = 0.165f;
constexpr float kArm = 0.31f;
constexpr float kNeckY = 0.34f;
constexpr float kHeadRadius = 0.24f;
constexpr float kHeadCentre = 0.27f;  // above the neck pivot
constexpr float kCapTilt = -38.0f;    // the hair cap's crown tipped back, degrees about x
// How far past the hair cap's edge (degrees from its crown) no line of sight
// reaches in under it: a ray slipping into the gap between cap and head
// crosses at most about 42 degrees of it before it meets the head.
constexpr float kCapShadow = 42.0f;

// Limbs are a dozen pixels wide in play; their rounded ends sit in joints.
constexpr int kLimbSides = 12;
constexpr int kLimbRings = 3;

std::string key(const CharacterLook& look, const std::string& part) { return "character/" + look.key + "/" + part; }

// Degrees the hair cap covers, down from its crown.
float capCover(bool shortHair) { return shortHair ? 95.0f : 112.0f; }

// Inside the head's sphere, centred on `centre`, with room for its facets.
bool insideHead(eng::vec3 p, eng::vec3 centre) { return glm::length(p - centre) < kHeadRadius * 0.97f; }

// Out of sight under the hair cap (head-centred coordinates): inside the
// cap's sphere and far enough from its edge.
bool underCap(eng::vec3 p, bool shortHair) {
  const eng::vec3 crown = eng::vec3(place({}, {kCapTilt, 0, 0}) * eng::vec4(0, 1, 0, 0));
  const float cosLimit = std::cos((capCover(shortHair) - kCapShadow) * eng::kDeg2Rad);
  const float d = glm::length(p);
  return d < kHeadRadius * 1.05f && glm::dot(p, crown) > cosLimit * d;
}

eng::MeshData thighMesh(const CharacterLook& look) {
  const eng::vec4 cloth = look.skirt ? palette::kSkin : look.bottom;
  return tinted(limb({0, 0, 0}, {0, -kThigh, 0}, 0.068f, 0.056f, kLimbSides, kLimbRings), cloth);
}

eng::MeshData shinMesh(const CharacterLook& look) {
  const eng::vec4 cloth = look.skirt ? palette::kSkin : look.bottom;
  eng::MeshData m = tinted(limb({0, 0, 0}, {0, -kShin, 0}, 0.056f, 0.046f, kLimbSides, kLimbRings), cloth);
  m.append(tinted(eng::cylinderMesh(0.05f, 0.06f, kLimbSides), palette::kWhite), place({0, -kShin + 0.02f, 0}));  // sock
  m.append(tinted(eng::roundedBoxMesh({0.115f, 0.085f, 0.2f}, 0.04f, 1), look.shoes), place({0, -kShin - 0.03f, 0.035f}));
  return m;
}

eng::MeshData bodyMesh(const CharacterLook& look) {
  eng::MeshData m = tinted(limb({0, 0.04f, 0}, {0, 0.27f, 0}, 0.125f, 0.13f, 14, 4), look.top);
  m.append(tinted(eng::torusMesh(0.124f, 0.022f, 20, 4), look.accent), place({0, 0.07f, 0}));  // belt
  if (look.skirt || look.longDress) {
    const float hem = look.longDress ? -kHipHeight + 0.02f : -0.17f;
    const float flare = look.longDress ? 0.3f : 0.235f;
    const eng::ProfilePoint skirt[] = {
        {{0.0f, 0.08f}, {0, 1}},      {{0.13f, 0.08f}, {0, 1}},    {{0.13f, 0.08f}, {1, 0.35f}},
        {{flare, hem}, {1, 0.35f}},   {{flare, hem}, {0, -1}},     {{0.0f, hem}, {0, -1}},
    };
    m.append(tinted(eng::latheMesh(skirt, 24), look.bottom));
    // A frill of little waves along the hem, each a few pixels wide; their
    // inner halves are inside the skirt.
    eng::MeshData frill;
    for (int i = 0; i < 14; ++i) {
      const float a = 6.2831855f * static_cast<float>(i) / 14.0f;
      frill.append(eng::sphereMesh(0.035f, 6, 3), place({flare * std::cos(a), hem + 0.01f, flare * std::sin(a)}));
    }
    const auto insideSkirt = [hem, flare](eng::vec3 p) {
      const float t = (p.y - hem) / (0.08f - hem);  // 0 at the hem, 1 at the waist
      return t > 0.0f && t < 1.0f && glm::length(eng::vec2(p.x, p.z)) < (flare + (0.13f - flare) * t) * 0.98f;
    };
    m.append(tinted(withoutHidden(frill, insideSkirt), palette::kWhite));
  } else {
    m.append(tinted(limb({0, 0.04f, 0}, {0, -0.04f, 0}, 0.13f, 0.12f), look.bottom));  // trousers' seat
  }
  return m;
}

eng::MeshData armMesh(const CharacterLook& look, float side) {
  eng::MeshData m = tinted(eng::sphereMesh(0.072f, 12, 7), look.top);  // puffy sleeve
  const eng::vec3 hand(side * 0.035f, -kArm, 0.0f);
  // Both ends of the arm are buried, in the sleeve and in the hand.
  m.append(tinted(limb({side * 0.01f, -0.03f, 0}, hand, 0.045f, 0.04f, 10, 2), palette::kSkin));
  m.append(tinted(eng::sphereMesh(0.052f, 10, 6), palette::kSkin), place(hand + eng::vec3(0, -0.02f, 0)));
  return m;
}

// The head without what its hair cap covers for sure; the neck's ends sit in
// the head and the body.
eng::MeshData headMesh(bool shortHair) {
  eng::MeshData m = tinted(limb({0, -0.02f, 0}, {0, 0.08f, 0}, 0.05f, 0.05f, 10, 2), palette::kSkin);  // neck
  eng::MeshData head = eng::sphereMesh(kHeadRadius, 24, 16);
  m.append(tinted(withoutHidden(head, [shortHair](eng::vec3 p) { return underCap(p, shortHair); }), palette::kSkin),
           place({0, kHeadCentre, 0}));
  const eng::vec3 centre(0, kHeadCentre, 0);
  for (float side : {-1.0f, 1.0f}) {
    eng::MeshData ear;
    ear.append(eng::sphereMesh(0.045f, 8, 5), place({side * kHeadRadius * 0.97f, kHeadCentre - 0.02f, -0.01f}, {}, {0.6f, 1, 1}));
    m.append(tinted(withoutHidden(ear, [centre](eng::vec3 p) { return insideHead(p, centre); }), palette::kSkin));
  }
  return m;
}

// Hair over the top and back of the head: a spherical cap tipped back so the
// face stays clear, with a fringe along its front edge.
eng::MeshData hairCapMesh(bool shortHair) {
  const float r = kHeadRadius * 1.07f;
  const float cover = capCover(shortHair);
  std::vector<eng::ProfilePoint> cap;
  constexpr int kRings = 10;
  for (int k = 0; k <= kRings; ++k) {
    const float polar = cover * eng::kDeg2Rad * static_cast<float>(k) / kRings;
    const eng::vec2 n(std::sin(polar), std::cos(polar));
    cap.push_back({n * r, n});
  }
  const eng::vec2 rim(std::sin(cover * eng::kDeg2Rad), std::cos(cover * eng::kDeg2Rad));
  cap.push_back({rim * r, -rim});  // turn the edge inward so it reads as thick from below
  cap.push_back({rim * (r * 0.93f), -rim});
  eng::MeshData m;
  m.append(eng::latheMesh(cap, 24), place({}, {kCapTilt, 0, 0}));
  // The puffs and locks below sink into the head, and the volume at the back
  // mostly into the cap: build only what shows.
  eng::MeshData puffs;
  // Fringe: puffs over the cap's front edge, hanging onto the forehead.
  for (int i = -2; i <= 2; ++i) {
    const float yaw = static_cast<float>(i) * 19.0f * eng::kDeg2Rad;
    const float pitch = (shortHair ? 30.0f : 22.0f) * eng::kDeg2Rad;
    const eng::vec3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    puffs.append(eng::sphereMesh(0.08f, 10, 6), eng::trs(dir * (r * 0.96f), eng::fromToRotation({0, 0, 1}, dir),
                                                          {1.1f, 0.85f, 0.42f}));
  }
  if (!shortHair) {  // locks down past the ears
    for (float side : {-1.0f, 1.0f}) {
      const eng::vec3 dir = glm::normalize(eng::vec3(side * 0.93f, -0.15f, 0.3f));
      puffs.append(eng::sphereMesh(0.07f, 10, 6), eng::trs(dir * (r * 0.97f) + eng::vec3(0, -0.02f, 0),
                                                           eng::fromToRotation({1, 0, 0}, {side, 0, 0}), {0.5f, 1.6f, 0.85f}));
    }
  }
  if (!shortHair) {  // volume at the back, down to the nape
    puffs.append(eng::sphereMesh(kHeadRadius * 0.92f, 20, 12), place({0, -0.05f, -0.06f}, {}, {1.05f, 1.0f, 0.95f}));
  }
  m.append(withoutHidden(puffs, [shortHair](eng::vec3 p) { return insideHead(p, {}) || underCap(p, shortHair); }));
  return m;
}

eng::MeshData crownMesh(const CharacterLook& look) {
  eng::MeshData m = tinted(eng::cylinderMesh(0.13f, 0.05f, 20), palette::kGold);
  for (int i = 0; i < 5; ++i) {
    const float a = 6.2831855f * static_cast<float>(i) / 5.0f;
    const eng::vec3 p(0.12f * std::cos(a), 0.06f, 0.12f * std::sin(a));
    m.append(tinted(eng::coneMesh(0.035f, 0.09f, 8), palette::kGold), place(p));
    m.append(tinted(eng::sphereMesh(0.022f, 6, 4), look.accent), place(p + eng::vec3(0, 0.055f, 0)));  // a few pixels
  }
  return m;
}

eng::MeshData hairTieMesh(const CharacterLook& look) {
  eng::MeshData m = tinted(eng::sphereMesh(0.045f, 8, 5), look.accent);
  for (float side : {-1.0f, 1.0f}) {  // a little bow
    m.append(tinted(eng::sphereMesh(0.04f, 6, 4), look.accent), place({side * 0.05f, 0.0f, 0}, {0, 0, side * 25.0f},
                                                                        {1.2f, 0.6f, 0.5f}));
  }
  return m;
}

// One braid knot of a pigtail, along the chain's direction; later knots are thinner.
eng::MeshData strandMesh(int index, eng::vec3 step) {
  const float t = static_cast<float>(index) / static_cast<float>(kHairSegments - 1);
  // Thin at scale 1: the runner scales her pigtails up to seven times.
  const float radius = 0.032f - 0.012f * t;
  const float length = glm::length(step);
  const eng::quat along = eng::fromToRotation({0, 1, 0}, step / length);
  return eng::MeshData().append(eng::sphereMesh(1.0f, 8, 6),
                                eng::trs(step * 0.5f, along, {radius, length * 0.72f, radius}));
}

// A pigtail chain under `piece`: each segment is the child of the one before,
// offset by one step along the hanging direction.
void addPigtail(Model& m, int piece, const std::string& prefix, const eng::Material& hair) {
  // In the piece's frame +x is the face's forward, +y up, +z the character's left.
  const eng::vec3 step = glm::normalize(eng::vec3(-0.32f, -1.0f, 0.0f)) * (kHairLength / kHairSegments);
  int parent = piece;
  for (int i = 0; i < kHairSegments; ++i) {
    MeshPtr mesh = sharedMesh("character/strand/" + std::to_string(i), [i, step] { return strandMesh(i, step); });
    const eng::vec3 offset = i == 0 ? eng::vec3(0.0f) : step;
    parent = m.addPart(prefix + std::to_string(i + 1), parent, std::move(mesh), hair, at(offset));
  }
}

void addFaces(Model& m, int head) {
  const struct {
    const char* name;
    Expression expression;
  } faces[] = {{"FaceNeutral", Expression::Neutral}, {"FaceHappy", Expression::Happy}, {"FaceSad", Expression::Sad}};
  for (const auto& f : faces) {
    MeshPtr mesh = sharedMesh(std::string("character/face/") + f.name, [e = f.expression] { return faceMesh(e, kHeadRadius); });
    const int part = m.addPart(f.name, head, std::move(mesh), palette::vertexColored(), at({0, kHeadCentre, 0}));
    m.part(part).active = f.expression == Expression::Neutral;
  }
}

}  // namespace

CharacterLook runnerLook() {
  return {.key = "runner", .top = {0.98f, 0.42f, 0.62f, 1}, .bottom = {0.62f, 0.46f, 0.98f, 1},
          .shoes = {1.0f, 1.0f, 1.0f, 1}, .hair = palette::kHairBlue, .accent = {1.0f, 0.86f, 0.25f, 1}};
}

CharacterLook rivalLook(int index) {
  if (index % 2 == 0) {
    return {.key = "rival0", .top = {1.0f, 0.62f, 0.2f, 1}, .bottom = {0.25f, 0.72f, 0.78f, 1},
            .shoes = {0.35f, 0.3f, 0.5f, 1}, .hair = palette::kHairBrown, .accent = {0.25f, 0.72f, 0.78f, 1}};
  }
  return {.key = "rival1", .top = {0.35f, 0.8f, 0.55f, 1}, .bottom = {1.0f, 0.9f, 0.45f, 1},
          .shoes = {0.95f, 0.35f, 0.4f, 1}, .hair = palette::kHairBrown, .accent = {0.95f, 0.35f, 0.4f, 1}};
}

CharacterLook towerGirlLook() {
  return {.key = "towergirl", .top = {0.75f, 0.6f, 1.0f, 1}, .bottom = {0.86f, 0.76f, 1.0f, 1},
          .shoes = {1.0f, 0.5f, 0.7f, 1}, .hair = palette::kHairBlue, .accent = {1.0f, 0.4f, 0.6f, 1},
          .longDress = true, .pigtails = false, .crown = true};
}

CharacterLook princeLook() {
  return {.key = "prince", .top = {0.3f, 0.5f, 0.95f, 1}, .bottom = {0.98f, 0.96f, 0.92f, 1},
          .shoes = {0.45f, 0.28f, 0.2f, 1}, .hair = {0.98f, 0.78f, 0.35f, 1}, .accent = {0.95f, 0.25f, 0.35f, 1},
          .skirt = false, .pigtails = false, .crown = true};
}

Model characterModel(const CharacterLook& look, std::string name) {
  Model m(std::move(name));
  const eng::Material skin = palette::vertexColored();
  const eng::Material hair = palette::lit(look.hair);

  const int hips = m.addPivot("Hips", -1, at({0, kHipHeight, 0}));
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    const int thigh = m.addPart("Leg" + s, hips, sharedMesh(key(look, "thigh"), [&] { return thighMesh(look); }), skin,
                                at({side * kHipSpread, -0.02f, 0}));
    m.addPart("Shin" + s, thigh, sharedMesh(key(look, "shin"), [&] { return shinMesh(look); }), skin, at({0, -kThigh, 0}));
    if (look.longDress) {  // the gown hides the legs; keep the joints for the poser
      m.part(thigh).active = false;
    }
  }
  const int body = m.addPart("Body", hips, sharedMesh(key(look, "body"), [&] { return bodyMesh(look); }), skin);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    m.addPart("Arm" + s, body, sharedMesh(key(look, "arm" + s), [&] { return armMesh(look, side); }), skin,
              at({side * kShoulderX, kShoulderY, 0}));
  }
  const bool shortHair = !look.skirt;
  const int head = m.addPart("Head", body, sharedMesh(shortHair ? "character/head/short" : "character/head/long",
                                                      [shortHair] { return headMesh(shortHair); }),
                             skin, at({0, kNeckY, 0}));
  addFaces(m, head);
  m.addPart("HairCap", head, sharedMesh(shortHair ? "character/hair/short" : "character/hair/long",
                                        [shortHair] { return hairCapMesh(shortHair); }),
            hair, at({0, kHeadCentre, 0}));
  if (look.crown) {
    m.addPart("Crown", head, sharedMesh(key(look, "crown"), [&] { return crownMesh(look); }), skin,
              at({0, kHeadCentre + kHeadRadius * 0.95f, -0.02f}, {-12, 0, 0}));
  }
  if (look.pigtails) {
    for (float side : {-1.0f, 1.0f}) {
      const std::string s = side < 0 ? "Left" : "Right";
      // The piece's z runs along the character's -x (so a negative turn about
      // it lifts the tail backward), x along the face's forward.
      const eng::quat mount = eng::euler({0, 0, side * 14.0f}) * eng::euler({0, -90, 0});
      const int mountPart = m.addPivot("Hair" + s + "Mount", head,
                                       {eng::vec3(side * 0.2f, kHeadCentre + 0.07f, -0.09f), mount, eng::vec3(1)});
      // The tie sits on the mount, so it keeps its size while the hair grows.
      m.addPart("Hair" + s + "Tie", mountPart, sharedMesh(key(look, "hairtie"), [&] { return hairTieMesh(look); }), skin);
      const int piece = m.addPivot("Hair" + s, mountPart);
      addPigtail(m, piece, "Hair" + s, hair);
    }
  }
  return m;
}

std::vector<eng::MeshRenderer*> hairRenderers(eng::Object& character) {
  std::vector<eng::MeshRenderer*> out;
  forEachPart(character, [&](eng::Object& o) {
    const std::string& n = o.name();
    const bool strand = (n.starts_with("HairLeft") || n.starts_with("HairRight")) && n.size() > 8 &&
                        std::isdigit(static_cast<unsigned char>(n.back()));
    if (n == "HairCap" || n == "HairBridge" || strand) {
      if (auto* r = o.getComponent<eng::MeshRenderer>()) out.push_back(r);
    }
  });
  return out;
}

}  // namespace models
