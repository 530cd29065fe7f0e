#include "game/content/models/glyphs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>


namespace models {

namespace {

using Stroke = std::vector<eng::vec2>;

struct GlyphShape {
  float width = 0.6f;  // ink width at height 1, strokes' round ends excluded
  std::vector<Stroke> strokes;
};

constexpr float kStroke = 0.085f;  // half the stroke's thickness
constexpr float kDepth = 0.12f;
constexpr float kGap = 0.16f;      // between letters, besides the round ends
constexpr float kSpace = 0.42f;
constexpr eng::vec2 kEdge{0.04f, -0.07f};  // where the darker edge shows from under the face

// The font: polylines in a cell `width` wide and 1 tall, baseline at 0.
const std::map<char, GlyphShape>& font() {
  static const std::map<char, GlyphShape> shapes = [] {
    std::map<char, GlyphShape> f;
    const Stroke oval = {{0.15f, 0}, {0.45f, 0}, {0.6f, 0.15f}, {0.6f, 0.85f}, {0.45f, 1}, {0.15f, 1}, {0, 0.85f},
                         {0, 0.15f}, {0.15f, 0}};
    f['0'] = {0.6f, {oval}};
    f['O'] = f['0'];
    f['1'] = {0.54f, {{{0.12f, 0.8f}, {0.32f, 1}, {0.32f, 0}}, {{0.1f, 0}, {0.54f, 0}}}};
    f['2'] = {0.6f, {{{0, 0.82f}, {0.15f, 1}, {0.45f, 1}, {0.6f, 0.82f}, {0.6f, 0.62f}, {0, 0}, {0.6f, 0}}}};
    f['3'] = {0.6f,
              {{{0, 0.85f}, {0.15f, 1}, {0.45f, 1}, {0.6f, 0.85f}, {0.6f, 0.66f}, {0.45f, 0.52f}, {0.2f, 0.52f}},
               {{0.45f, 0.52f}, {0.6f, 0.38f}, {0.6f, 0.15f}, {0.45f, 0}, {0.15f, 0}, {0, 0.15f}}}};
    f['4'] = {0.6f, {{{0.45f, 0}, {0.45f, 1}, {0, 0.32f}, {0.6f, 0.32f}}}};
    f['5'] = {0.6f, {{{0.6f, 1}, {0.05f, 1}, {0, 0.56f}, {0.4f, 0.6f}, {0.6f, 0.42f}, {0.6f, 0.17f}, {0.45f, 0},
                      {0.15f, 0}, {0, 0.12f}}}};
    f['6'] = {0.6f, {{{0.55f, 1}, {0.2f, 1}, {0, 0.75f}, {0, 0.15f}, {0.15f, 0}, {0.45f, 0}, {0.6f, 0.15f},
                      {0.6f, 0.42f}, {0.45f, 0.57f}, {0.15f, 0.57f}, {0, 0.42f}}}};
    f['7'] = {0.6f, {{{0, 1}, {0.6f, 1}, {0.2f, 0}}}};
    f['8'] = {0.6f, {{{0.15f, 0.55f}, {0.05f, 0.66f}, {0.05f, 0.88f}, {0.18f, 1}, {0.42f, 1}, {0.55f, 0.88f},
                      {0.55f, 0.66f}, {0.45f, 0.55f}, {0.15f, 0.55f}, {0, 0.4f}, {0, 0.15f}, {0.15f, 0},
                      {0.45f, 0}, {0.6f, 0.15f}, {0.6f, 0.4f}, {0.45f, 0.55f}}}};
    f['9'] = {0.6f, {{{0.05f, 0}, {0.4f, 0}, {0.6f, 0.25f}, {0.6f, 0.85f}, {0.45f, 1}, {0.15f, 1}, {0, 0.85f},
                      {0, 0.58f}, {0.15f, 0.43f}, {0.45f, 0.43f}, {0.6f, 0.58f}}}};
    f['x'] = {0.5f, {{{0, 0}, {0.5f, 0.62f}}, {{0, 0.62f}, {0.5f, 0}}}};
    f['.'] = {0.0f, {{{0, 0}}}};
    f['!'] = {0.0f, {{{0, 0.36f}, {0, 1}}, {{0, 0}}}};
    f['+'] = {0.6f, {{{0, 0.45f}, {0.6f, 0.45f}}, {{0.3f, 0.15f}, {0.3f, 0.75f}}}};
    f['-'] = {0.45f, {{{0, 0.45f}, {0.45f, 0.45f}}}};
    f['A'] = {0.6f, {{{0, 0}, {0.3f, 1}, {0.6f, 0}}, {{0.12f, 0.38f}, {0.48f, 0.38f}}}};
    f['B'] = {0.6f, {{{0, 0}, {0, 1}, {0.4f, 1}, {0.55f, 0.87f}, {0.55f, 0.65f}, {0.4f, 0.52f}, {0, 0.52f}},
                     {{0.4f, 0.52f}, {0.6f, 0.38f}, {0.6f, 0.14f}, {0.45f, 0}, {0, 0}}}};
    f['C'] = {0.6f, {{{0.6f, 0.85f}, {0.45f, 1}, {0.15f, 1}, {0, 0.85f}, {0, 0.15f}, {0.15f, 0}, {0.45f, 0},
                      {0.6f, 0.15f}}}};
    f['D'] = {0.6f, {{{0, 0}, {0, 1}, {0.35f, 1}, {0.6f, 0.75f}, {0.6f, 0.25f}, {0.35f, 0}, {0, 0}}}};
    f['E'] = {0.55f, {{{0.55f, 1}, {0, 1}, {0, 0}, {0.55f, 0}}, {{0, 0.52f}, {0.42f, 0.52f}}}};
    f['F'] = {0.55f, {{{0.55f, 1}, {0, 1}, {0, 0}}, {{0, 0.52f}, {0.42f, 0.52f}}}};
    f['G'] = {0.6f, {{{0.6f, 0.85f}, {0.45f, 1}, {0.15f, 1}, {0, 0.85f}, {0, 0.15f}, {0.15f, 0}, {0.45f, 0},
                      {0.6f, 0.15f}, {0.6f, 0.45f}, {0.32f, 0.45f}}}};
    f['H'] = {0.6f, {{{0, 0}, {0, 1}}, {{0.6f, 0}, {0.6f, 1}}, {{0, 0.52f}, {0.6f, 0.52f}}}};
    f['I'] = {0.4f, {{{0.2f, 0}, {0.2f, 1}}, {{0, 1}, {0.4f, 1}}, {{0, 0}, {0.4f, 0}}}};
    f['J'] = {0.6f, {{{0.6f, 1}, {0.6f, 0.15f}, {0.45f, 0}, {0.15f, 0}, {0, 0.15f}}}};
    f['K'] = {0.6f, {{{0, 0}, {0, 1}}, {{0.6f, 1}, {0, 0.42f}}, {{0.2f, 0.6f}, {0.6f, 0}}}};
    f['L'] = {0.55f, {{{0, 1}, {0, 0}, {0.55f, 0}}}};
    f['M'] = {0.7f, {{{0, 0}, {0, 1}, {0.35f, 0.45f}, {0.7f, 1}, {0.7f, 0}}}};
    f['N'] = {0.6f, {{{0, 0}, {0, 1}, {0.6f, 0}, {0.6f, 1}}}};
    f['P'] = {0.6f, {{{0, 0}, {0, 1}, {0.45f, 1}, {0.6f, 0.85f}, {0.6f, 0.62f}, {0.45f, 0.47f}, {0, 0.47f}}}};
    f['Q'] = {0.6f, {oval, {{0.38f, 0.22f}, {0.62f, -0.05f}}}};
    f['R'] = {0.6f, {{{0, 0}, {0, 1}, {0.45f, 1}, {0.6f, 0.85f}, {0.6f, 0.62f}, {0.45f, 0.47f}, {0, 0.47f}},
                     {{0.3f, 0.47f}, {0.6f, 0}}}};
    f['S'] = {0.6f, {{{0.6f, 0.85f}, {0.45f, 1}, {0.15f, 1}, {0, 0.85f}, {0, 0.65f}, {0.15f, 0.52f},
                      {0.45f, 0.48f}, {0.6f, 0.35f}, {0.6f, 0.15f}, {0.45f, 0}, {0.15f, 0}, {0, 0.15f}}}};
    f['T'] = {0.6f, {{{0, 1}, {0.6f, 1}}, {{0.3f, 1}, {0.3f, 0}}}};
    f['U'] = {0.6f, {{{0, 1}, {0, 0.15f}, {0.15f, 0}, {0.45f, 0}, {0.6f, 0.15f}, {0.6f, 1}}}};
    f['V'] = {0.6f, {{{0, 1}, {0.3f, 0}, {0.6f, 1}}}};
    f['W'] = {0.7f, {{{0, 1}, {0.18f, 0}, {0.35f, 0.6f}, {0.52f, 0}, {0.7f, 1}}}};
    f['X'] = {0.6f, {{{0, 0}, {0.6f, 1}}, {{0, 1}, {0.6f, 0}}}};
    f['Y'] = {0.6f, {{{0, 1}, {0.3f, 0.5f}, {0.6f, 1}}, {{0.3f, 0.5f}, {0.3f, 0}}}};
    f['Z'] = {0.6f, {{{0, 1}, {0.6f, 1}, {0, 0}, {0.6f, 0}}}};
    return f;
  }();
  return shapes;
}

char canonical(char c) {
  if (c == 'x') return c;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

const GlyphShape* shapeOf(char c) {
  const auto& f = font();
  const auto it = f.find(canonical(c));
  return it == f.end() ? nullptr : &it->second;
}

// Letters are flat: the front face of their strokes only, one quad per
// stroke segment and, when `rounded`, a round cap on each end and, where a
// stroke bends, a fan that rounds the outside of the corner (the quads
// overlap on the inside), a few dozen triangles a letter. The face lies
// where a solid letter's front would, kDepth / 2 in front of the letter's
// origin; a darker copy just behind it and a little lower reads as the
// letter's edge, so light letters stay legible on light blocks.
eng::MeshData buildFace(const GlyphShape& shape, eng::vec2 shift, float z, eng::vec4 color, bool rounded) {
  // Corners of a round end or bend at most this far apart: an octagon's,
  // round enough for the nearest label of the finish meter.
  constexpr float kArcStep = eng::kPi / 4;
  const eng::vec3 front(0, 0, -1);
  const eng::vec2 inset = eng::vec2(kStroke, kStroke) + shift;  // round ends stay inside the cell
  eng::MeshData mesh;
  auto vertex = [&](eng::vec2 p) { return mesh.addVertex({p + inset, z}, front, color); };
  // Wound to face -z whatever the order of the corners.
  auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const eng::vec3 pa = mesh.vertices[a].position;
    const float facing = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa).z;
    if (facing < 0.0f) mesh.addTriangle(a, b, c);
    else if (facing > 0.0f) mesh.addTriangle(a, c, b);
  };
  auto toward = [](float angle) { return eng::vec2(std::cos(angle), std::sin(angle)); };
  // The slice of the stroke's round end around `centre` from angle `from` through `sweep`.
  auto fan = [&](eng::vec2 centre, float from, float sweep) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep - 1e-3f)));
    const std::uint32_t hub = vertex(centre);
    std::uint32_t last = vertex(centre + kStroke * toward(from));
    for (int k = 1; k <= steps; ++k) {
      const std::uint32_t next = vertex(centre + kStroke * toward(from + sweep * static_cast<float>(k) / static_cast<float>(steps)));
      triangle(hub, last, next);
      last = next;
    }
  };
  auto direction = [](eng::vec2 a, eng::vec2 b) {
    return glm::length(b - a) > 1e-6f ? glm::normalize(b - a) : eng::vec2(1, 0);
  };
  auto angleOf = [](eng::vec2 d) { return std::atan2(d.y, d.x); };
  for (const Stroke& stroke : shape.strokes) {
    if (stroke.size() == 1) {  // a dot: a polygon (a square when not rounded), fanned from its first corner
      const float step = rounded ? kArcStep : eng::kPi / 2;
      const float start = rounded ? 0.0f : eng::kPi / 4;  // a square stands on its side
      const std::uint32_t first = vertex(stroke[0] + kStroke * toward(start));
      const int corners = static_cast<int>(std::lround(2.0f * eng::kPi / step));
      for (int k = 1; k < corners; ++k) vertex(stroke[0] + kStroke * toward(start + step * static_cast<float>(k)));
      for (std::uint32_t k = 1; k + 1 < static_cast<std::uint32_t>(corners); ++k) triangle(first, first + k, first + k + 1);
      continue;
    }
    const std::size_t n = stroke.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const eng::vec2 a = stroke[i], b = stroke[i + 1];
      const eng::vec2 along = direction(a, b);
      const eng::vec2 side = kStroke * eng::vec2(-along.y, along.x);
      const std::uint32_t q = vertex(a + side);
      vertex(b + side);
      vertex(b - side);
      vertex(a - side);
      triangle(q, q + 1, q + 2);
      triangle(q, q + 2, q + 3);
    }
    if (!rounded) continue;
    const bool closed = n > 2 && glm::length(stroke.front() - stroke.back()) < 1e-6f;
    if (!closed) {
      fan(stroke[0], angleOf(direction(stroke[0], stroke[1])) + eng::kPi / 2, eng::kPi);
      fan(stroke[n - 1], angleOf(direction(stroke[n - 2], stroke[n - 1])) - eng::kPi / 2, eng::kPi);
    }
    // Bends: stroke[i] between the segment in and the one out (a closed
    // stroke bends at its start too, from its last segment into its first).
    for (std::size_t i = closed ? 0 : 1; i + 1 < n; ++i) {
      const eng::vec2 before = i == 0 ? stroke[n - 2] : stroke[i - 1];
      const eng::vec2 in = direction(before, stroke[i]), out = direction(stroke[i], stroke[i + 1]);
      const float turn = std::atan2(in.x * out.y - in.y * out.x, glm::dot(in, out));
      if (std::fabs(turn) < 0.05f) continue;
      // The outside of a left turn is on the right, and the other way round.
      fan(stroke[i], angleOf(in) - std::copysign(eng::kPi / 2, turn), turn);
    }
  }
  return mesh;
}

// A letter a dozen pixels tall does not show its round ends and bends, so
// its stand-in is the quads alone, face and edge, a fifth to two thirds of
// the triangles: the finish meter's far labels were a third of a busy
// frame's triangles. (Without the edge they read paler than the near ones.)
eng::MeshData buildGlyph(const GlyphShape& shape) {
  // Face and edge share the cell, so the letter stays centred on its node.
  auto build = [&](bool rounded) {
    eng::MeshData mesh = buildFace(shape, kEdge * 0.5f, -kDepth * 0.25f, {0.55f, 0.55f, 0.6f, 1}, rounded);
    mesh.append(buildFace(shape, -kEdge * 0.5f, -kDepth * 0.5f, eng::vec4(1.0f), rounded));
    return mesh;
  };
  eng::MeshData mesh = build(true);
  mesh.standIn = std::make_shared<eng::MeshData>(build(false));
  mesh.standInCell = kStroke;
  return mesh;
}

}  // namespace

MeshPtr glyphMesh(char c) {
  const GlyphShape* shape = shapeOf(c);
  if (!shape) return nullptr;
  return sharedMesh(std::string("glyph/") + canonical(c), [shape] { return buildGlyph(*shape); });
}

float glyphAdvance(char c) {
  const GlyphShape* shape = shapeOf(c);
  if (!shape) return kSpace;
  return shape->width + 2 * kStroke + kGap;
}

float textWidth(std::string_view text) {
  if (text.empty()) return 0.0f;
  float w = 0.0f;
  for (char c : text) w += glyphAdvance(c);
  return w - kGap;  // no gap after the last letter
}

int addText(Model& model, int parent, std::string name, std::string_view text, Pose pose, float height,
            eng::Material material) {
  const int node = model.addPivot(std::move(name), parent, pose);
  float pen = -textWidth(text) * 0.5f;
  const float baseline = -(1.0f + 2 * kStroke) * 0.5f;  // centre the cell's ink vertically
  int letter = 0;
  for (char c : text) {
    if (MeshPtr mesh = glyphMesh(c)) {
      model.addPart("Letter" + std::to_string(letter++), node, std::move(mesh), material,
                    at(eng::vec3(pen, baseline, 0) * height, {}, eng::vec3(height)));
    }
    pen += glyphAdvance(c);
  }
  return node;
}

}  // namespace models
