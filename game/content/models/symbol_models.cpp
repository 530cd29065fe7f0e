/*
 * Builds flat badges that stand for colours by shape, so they can be told apart without seeing the
 * hue. Each name in kSymbolColours picks an outline, which badgeMesh() extrudes into a white shape
 * on a dark backing. colourSymbolsModel() adds one part per name, all switched off, and
 * symbolPartName() gives the name under which to find a part.
 */
#include "game/content/models/symbol_models.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"
#include "game/core/names.h"

namespace models {

namespace {

constexpr float kTau = 6.2831855f;
constexpr int kSteps = 40;
const eng::vec4 kBacking{0.20f, 0.10f, 0.30f, 1.0f};

// Round below, pointed above.
std::vector<eng::vec2> dropOutline() {
  std::vector<eng::vec2> out;
  for (int i = 0; i < kSteps; ++i) {
    const float t = kTau * static_cast<float>(i) / kSteps;
    // The half-angle sine shrinks the width near t = 0, which makes the point at (0, 0.4); the
    // round bottom is at (0, -0.6).
    out.push_back({-0.38f * std::sin(t) * std::sin(0.5f * t), 0.5f * std::cos(t) - 0.1f});
  }
  return out;
}

std::vector<eng::vec2> heartOutline() {
  std::vector<eng::vec2> out;
  for (int i = 0; i < kSteps; ++i) {
    const float t = kTau * static_cast<float>(i) / kSteps;
    const float s = std::sin(t);
    const float x = 16.0f * s * s * s;
    const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    // Shifts and scales the curve to about one unit: the notch lands at y = 0.25 and the tip at
    // -0.48.
    out.push_back({x / 34.0f, (y + 2.5f) / 30.0f});
  }
  return out;
}

// Pointed at both ends, tipped over like a leaf on its stalk.
std::vector<eng::vec2> leafOutline() {
  std::vector<eng::vec2> out;
  const float c = std::cos(0.6f), s = std::sin(0.6f);
  for (int i = 0; i < kSteps; ++i) {
    const float t = kTau * static_cast<float>(i) / kSteps;
    const float sn = std::sin(t);
    // The power of 1.5 narrows both ends to points. abs() keeps the root real on the half where sn
    // is negative.
    const eng::vec2 p{0.3f * sn * std::sqrt(std::abs(sn)), 0.5f * std::cos(t)};
    out.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
  }
  return out;
}

std::vector<eng::vec2> outlineOf(std::string_view colour) {
  if (colour == colour::blue) return dropOutline();
  if (colour == colour::pink) return heartOutline();
  if (colour == colour::green) return leafOutline();
  // Any other name gets the star, including a new one without a case above.
  return starOutline(5, 0.5f, 0.22f);
}

// The white shape on both faces of a bigger dark one, turned to face -x.
eng::MeshData badgeMesh(std::string_view colour) {
  const std::vector<eng::vec2> shape = outlineOf(colour);
  std::vector<eng::vec2> backing;
  // Moves each point 0.07 away from the origin, so (0, 0.4) becomes about (0, 0.47). The tiny
  // offset avoids normalizing a zero vector.
  for (const eng::vec2& p : shape) backing.push_back(p * 1.0f + glm::normalize(p + eng::vec2(1e-4f)) * 0.07f);
  eng::MeshData front = tinted(prism(shape, 0.06f), palette::kWhite);
  eng::MeshData back = tinted(prism(backing, 0.04f), kBacking);
  eng::MeshData m;
  // The turn lays depth along x: the white shapes reach 0.06 to each side and the backing only
  // 0.02, so the white stands proud.
  m.append(front, place({-0.03f, 0, 0}, {0, 90, 0}));
  m.append(back, place({0, 0, 0}, {0, 90, 0}));
  m.append(front, place({0.03f, 0, 0}, {0, 90, 0}));
  return m;
}

}  // namespace

std::string symbolPartName(std::string_view colour) {
  for (std::string_view c : kSymbolColours) {
    if (c == colour) {
      std::string name = "Symbol" + std::string(c);
      // Index 6 is the first letter after "Symbol". The arithmetic needs a lowercase ASCII letter
      // there.
      name[6] = static_cast<char>(name[6] - 'a' + 'A');
      return name;
    }
  }
  return {};
}

Model colourSymbolsModel() {
  Model m("ColourSymbols");
  for (std::string_view colour : kSymbolColours) {
    const std::string key = "symbol/" + std::string(colour);
    const int part = m.addPart(symbolPartName(colour), -1, sharedMesh(key, [colour] { return badgeMesh(colour); }),
                               palette::vertexColored(palette::kWhite, 0.35f));  // bright in any light
    m.part(part).active = false;
  }
  return m;
}

}  // namespace models
