#include "game/content/models/hair_style_models.h"

#include <cmath>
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
const eng::vec4 kShade{0.84f, 0.84f, 0.84f, 1};  // hair in the shadow of a plait or a curl
const eng::vec4 kRibbon{0.93f, 0.16f, 0.3f, 1};

// ---------------------------------------------------------------- the cap

// Hair over the top and back of the head: a spherical cap tipped back so the
// face stays clear, with a fringe along its front edge.
eng::MeshData capMesh(bool shortHair) {
  const float r = kCapRadius;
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
    // volume at the back, down to the nape
    puffs.append(eng::sphereMesh(kHeadRadius * 0.92f, 20, 12), place({0, -0.05f, -0.06f}, {}, {1.05f, 1.0f, 0.95f}));
  }
  m.append(withoutHidden(puffs, [shortHair](eng::vec3 p) { return insideHead(p, {}) || underCap(p, shortHair); }));
  return m;
}

// Under the long cap's shell: what is set on the cap shows only its outer part.
bool underLongCap(eng::vec3 p) { return glm::length(p) < kCapRadius * 0.97f && underCap(p * 0.9f, false); }

// A direction from the head's centre, `polar` degrees down from the cap's
// crown and `around` degrees round it (0 toward her back, 90 her left).
eng::vec3 onCap(float polar, float around) {
  const float p = polar * eng::kDeg2Rad, a = around * eng::kDeg2Rad;
  const eng::vec3 local(std::sin(p) * std::sin(a), std::cos(p), -std::sin(p) * std::cos(a));
  return eng::vec3(place({}, {kCapTilt, 0, 0}) * eng::vec4(local, 0));
}

// A plait down the middle of the back of her head, from the crown to the
// nape: it reads from the run camera behind her even while her tails are short.
eng::MeshData backBraid() {
  eng::MeshData knots;
  constexpr int kKnots = 9;
  for (int k = 0; k < kKnots; ++k) {
    const float polar = 8.0f + 100.0f * static_cast<float>(k) / (kKnots - 1);
    const eng::vec3 out = onCap(polar, 0.0f);
    const eng::vec3 down = glm::normalize(onCap(polar + 1.0f, 0.0f) - out);
    const eng::vec3 side = glm::cross(out, down);
    const float lean = (k % 2 == 0 ? 30.0f : -30.0f) * eng::kDeg2Rad;
    const eng::vec3 across = side * std::cos(lean) + down * std::sin(lean);
    const eng::vec3 along = down * std::cos(lean) - side * std::sin(lean);
    const eng::mat4 frame(eng::vec4(across * 0.055f, 0), eng::vec4(along * 0.036f, 0), eng::vec4(out * 0.032f, 0),
                          eng::vec4(out * kCapRadius, 1));
    knots.append(tinted(eng::sphereMesh(1.0f, 8, 5), k % 2 == 0 ? palette::kWhite : kShade), frame);
  }
  return withoutHidden(knots, underLongCap);
}

// Curls all over the back and crown.
eng::MeshData curlPuffs() {
  eng::MeshData m;
  const struct { float polar, around; } at[] = {{15, 0},   {40, -50}, {40, 50},  {45, 0},   {70, -100}, {70, 100},
                                                 {75, -35}, {75, 35},  {100, 0}, {100, -70}, {100, 70}};
  int k = 0;
  for (const auto& a : at) {
    const eng::vec3 dir = onCap(a.polar, a.around);
    m.append(tinted(eng::sphereMesh(0.062f, 8, 5), k++ % 2 == 0 ? palette::kWhite : kShade),
             eng::trs(dir * kCapRadius, eng::fromToRotation({0, 1, 0}, dir), {1, 0.7f, 1}));
  }
  return withoutHidden(m, underLongCap);
}

// Where the buns sit: a ring round the crown.
constexpr int kBuns = 5;
eng::vec3 bunDir(int k) { return onCap(42.0f, -144.0f + 72.0f * static_cast<float>(k)); }

eng::MeshData buns() {
  eng::MeshData m;
  for (int k = 0; k < kBuns; ++k) {
    const eng::vec3 dir = bunDir(k);
    m.append(eng::sphereMesh(0.068f, 12, 8), eng::trs(dir * (kCapRadius + 0.045f), eng::fromToRotation({0, 1, 0}, dir), eng::vec3(1)));
  }
  return withoutHidden(m, underLongCap);
}

eng::MeshData bunBands() {
  eng::MeshData m;
  for (int k = 0; k < kBuns; ++k) {
    const eng::vec3 dir = bunDir(k);
    m.append(eng::torusMesh(0.05f, 0.014f, 14, 4), eng::trs(dir * (kCapRadius + 0.012f), eng::fromToRotation({0, 1, 0}, dir), eng::vec3(1)));
  }
  return tinted(m, palette::kGold);
}

// ---------------------------------------------------------------- the tails

float strandRadius(int i) {  // thin at scale 1: the runner scales her tails up to seven times
  const float t = static_cast<float>(i) / static_cast<float>(kHairSegments - 1);
  return 0.032f - 0.012f * t;
}
float stepLength() { return glm::length(strandStep()); }
eng::quat alongStep() { return eng::fromToRotation({0, 1, 0}, glm::normalize(strandStep())); }

// A shape placed `f` of the way along the segment, its y along the tail.
eng::mat4 onStrand(float f, eng::vec3 scale, eng::quat turn = {1, 0, 0, 0}) {
  return eng::trs(strandStep() * f, alongStep() * turn, scale);
}

// A ring round the tail, `f` of the way along the segment.
eng::MeshData ringOnStrand(float f, float radius, float tube, eng::vec4 colour) {
  return eng::MeshData().append(tinted(eng::torusMesh(radius, tube, 12, 5), colour), onStrand(f, eng::vec3(1)));
}

// One turn of a coil round the tail's axis, `radius` out, through the segment.
std::vector<eng::vec3> coil(float radius, int points) {
  std::vector<eng::vec3> path;
  const eng::mat4 toSegment = eng::trs(eng::vec3(0.0f), alongStep(), eng::vec3(1));
  for (int k = 0; k <= points; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(points);
    const float a = kTwoPi * f;
    path.push_back(eng::vec3(toSegment * eng::vec4(radius * std::cos(a), stepLength() * f, radius * std::sin(a), 1)));
  }
  return path;
}

eng::MeshData smoothStrand(int i) {
  const float r = strandRadius(i);
  return eng::MeshData().append(eng::sphereMesh(1.0f, 8, 6), onStrand(0.5f, {r, stepLength() * 0.72f, r}));
}

// Two knots a segment, leaning left and right in turn, the far one in shade.
eng::MeshData braidStrand(int i) {
  const float r = strandRadius(i) * 1.15f;
  eng::MeshData m;
  for (int k = 0; k < 2; ++k) {
    const float lean = k == 0 ? 32.0f : -32.0f;
    m.append(tinted(eng::sphereMesh(1.0f, 8, 5), k == 0 ? palette::kWhite : kShade),
             onStrand(0.27f + 0.5f * static_cast<float>(k), {r * 1.2f, stepLength() * 0.42f, r}, eng::euler({lean, 0, 0})));
  }
  if (i == kHairSegments - 1) {  // the loose tuft below the band
    m.append(eng::sphereMesh(1.0f, 8, 5), onStrand(1.1f, {r * 1.1f, stepLength() * 0.45f, r * 1.1f}));
  }
  return m;
}

eng::MeshData bubbleStrand(int i) {
  const float r = strandRadius(i) * 1.4f;
  return eng::MeshData().append(eng::sphereMesh(1.0f, 10, 7), onStrand(0.5f, {r, stepLength() * 0.52f, r}));
}

eng::MeshData curlStrand(int i) {
  const float r = strandRadius(i);
  const std::vector<eng::vec3> path = coil(r * 0.95f, 8);
  const float radii[] = {r * 0.75f};
  eng::MeshData m = eng::tubeMesh(path, radii, 6);
  m.append(tinted(eng::sphereMesh(1.0f, 6, 4), kShade), onStrand(0.5f, {r * 0.55f, stepLength() * 0.7f, r * 0.55f}));  // the core
  return m;
}

eng::MeshData ribbonStrand(int i) {
  const float r = strandRadius(i) * 1.1f;
  return eng::MeshData().append(eng::sphereMesh(1.0f, 8, 6), onStrand(0.5f, {r, stepLength() * 0.72f, r}));
}

// ---------------------------------------------------------------- what the tails wear

// A bow: a knot and two loops; `size` is the loop's length.
eng::MeshData bow(float size, eng::vec4 colour, bool tails) {
  eng::MeshData m = tinted(eng::sphereMesh(size * 0.4f, 8, 5), colour);
  for (float side : {-1.0f, 1.0f}) {
    m.append(tinted(eng::sphereMesh(size * 0.5f, 8, 5), colour),
             place({side * size * 0.55f, 0.0f, 0}, {0, 0, side * 25.0f}, {1.2f, 0.65f, 0.5f}));
    if (tails) {
      m.append(tinted(eng::roundedBoxMesh({size * 0.35f, size * 1.1f, size * 0.12f}, size * 0.06f, 1), colour),
               place({side * size * 0.3f, -size * 0.6f, 0}, {0, 0, side * 18.0f}));
    }
  }
  return m;
}

eng::MeshData band(float radius, float tube, eng::vec4 colour) {
  // Round the tail where it leaves the head: the tail runs along the mount's -y.
  return tinted(eng::torusMesh(radius, tube, 14, 6), colour);
}

eng::MeshData ribbonWrap(int i) {
  const float r = strandRadius(i) * 1.1f;
  const std::vector<eng::vec3> path = coil(r * 0.98f, 8);
  const float radii[] = {r * 0.24f};
  eng::MeshData m = tinted(eng::tubeMesh(path, radii, 4), kRibbon);
  if (i == kHairSegments - 1) m.append(bow(0.035f, kRibbon, true), onStrand(1.0f, eng::vec3(1)));
  return m;
}

eng::MeshData smoothTie() {
  return eng::MeshData().append(tinted(eng::torusMesh(0.035f, 0.014f, 16, 6), palette::kGold), place({}, {90, 0, 0}));
}

eng::MeshData smoothHeadband() {
  return eng::MeshData().append(tinted(eng::torusMesh(0.235f, 0.03f, 28, 8), palette::kCushion),
                                place({0, 0.07f, -0.01f}, {-12, 0, 0}));
}

// ---------------------------------------------------------------- the styles

struct StyleRecipe {
  std::string_view id;
  eng::MeshData (*cap)();
  eng::MeshData (*capWear)();  // null: nothing
  eng::MeshData (*strand)(int);
  eng::MeshData (*strandWear)(int);  // an empty mesh where nothing
  eng::MeshData (*mountTie)();
  eng::MeshData (*tie)();  // null: none
  eng::MeshData (*headband)();  // null: none
};

eng::MeshData longCap() { return capMesh(false); }
eng::MeshData nothing(int) { return {}; }

const StyleRecipe kRecipes[] = {
    {"smooth", longCap, nullptr, smoothStrand, nothing,
     [] { return bow(0.075f, {1.0f, 0.86f, 0.25f, 1}, false); }, smoothTie, smoothHeadband},
    {"braids", [] { return capMesh(false).append(backBraid()); }, nullptr, braidStrand,
     [](int i) { return i == kHairSegments - 1 ? ringOnStrand(0.95f, strandRadius(i) * 0.9f, 0.012f, palette::kDanger)
                                               : eng::MeshData{}; },
     [] { return band(0.04f, 0.016f, palette::kDanger); }, nullptr, nullptr},
    {"bubbles", longCap, nullptr, bubbleStrand,
     [](int i) { return i == 0 ? eng::MeshData{} : ringOnStrand(0.0f, strandRadius(i) * 0.62f, strandRadius(i) * 0.42f, palette::kWhite); },
     [] { return band(0.05f, 0.03f, palette::kWhite); }, nullptr, nullptr},
    {"curls", [] { return capMesh(false).append(curlPuffs()); }, nullptr, curlStrand, nothing,
     [] { return band(0.042f, 0.026f, palette::kOrange); }, nullptr, nullptr},
    {"ribbons", longCap, nullptr, ribbonStrand, ribbonWrap, [] { return bow(0.1f, kRibbon, true); }, nullptr, nullptr},
    {"buns", [] { return capMesh(false).append(buns()); }, bunBands, smoothStrand, nothing,
     [] { return band(0.038f, 0.014f, palette::kGold); }, nullptr, nullptr},
};

MeshPtr meshOrNull(const std::string& key, const std::function<eng::MeshData()>& build) {
  MeshPtr m = sharedMesh(key, build);
  return m->empty() ? nullptr : m;
}

HairStyle makeStyle(const StyleRecipe& r) {
  const std::string key = "hair/" + std::string(r.id) + "/";
  HairStyle s;
  s.cap = sharedMesh(key + "cap", r.cap);
  if (r.capWear) s.capWear = sharedMesh(key + "capwear", r.capWear);
  for (int i = 0; i < kHairSegments; ++i) {
    const std::string n = std::to_string(i);
    s.strands[static_cast<std::size_t>(i)] = sharedMesh(key + "strand" + n, [&] { return r.strand(i); });
    s.strandWear[static_cast<std::size_t>(i)] = meshOrNull(key + "wear" + n, [&] { return r.strandWear(i); });
  }
  s.mountTie = sharedMesh(key + "mounttie", r.mountTie);
  if (r.tie) s.tie = sharedMesh(key + "tie", r.tie);
  if (r.headband) s.headband = sharedMesh(key + "headband", r.headband);
  return s;
}

}  // namespace

const HairStyle& hairStyle(std::string_view id) {
  static const std::vector<HairStyle> styles = [] {
    std::vector<HairStyle> out;
    for (const StyleRecipe& r : kRecipes) out.push_back(makeStyle(r));
    return out;
  }();
  for (std::size_t i = 0; i < std::size(kRecipes); ++i) {
    if (kRecipes[i].id == id) return styles[i];
  }
  return styles.front();
}

MeshPtr shortHairCap() { return sharedMesh("hair/short/cap", [] { return capMesh(true); }); }

eng::vec3 strandStep() { return glm::normalize(eng::vec3(-0.32f, -1.0f, 0.0f)) * (kHairLength / kHairSegments); }

}  // namespace models
