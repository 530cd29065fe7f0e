#include "game/content/hud/outlined_text.h"

#include <array>

#include "engine/ui/ui_painter.h"

namespace hud {

namespace {

// Eight directions around a letter: enough for a closed ring at HUD sizes.
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<eng::vec2, 8> kRing{{{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                          {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                                          {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}}};

void addCopies(std::vector<eng::UiQuad>& out, const std::vector<eng::UiQuad>& letters, eng::vec2 offset,
               eng::vec4 color) {
  for (eng::UiQuad q : letters) {
    q.rect.x += offset.x;
    q.rect.y += offset.y;
    q.color = {color.r, color.g, color.b, color.a * q.color.a};
    out.push_back(q);
  }
}

}  // namespace

void OutlinedText::populate(eng::UiPainter& painter) const {
  std::vector<eng::UiQuad>& quads = painter.out().quads;
  const std::size_t first = quads.size();
  eng::Text::populate(painter);
  if (quads.size() == first) return;

  letters_.assign(quads.begin() + static_cast<std::ptrdiff_t>(first), quads.end());
  quads.resize(first);
  const float scale = painter.pixelScale();
  if (shadowOffset != eng::vec2(0.0f)) {
    addCopies(quads, letters_, shadowOffset * scale, shadowColor);
    // The shadow also carries the outline, so it reads as one solid block.
    if (outlineWidth > 0.0f) {
      for (const eng::vec2 dir : kRing) addCopies(quads, letters_, (shadowOffset + dir * outlineWidth) * scale, shadowColor);
    }
  }
  if (outlineWidth > 0.0f) {
    for (const eng::vec2 dir : kRing) addCopies(quads, letters_, dir * outlineWidth * scale, outlineColor);
  }
  quads.insert(quads.end(), letters_.begin(), letters_.end());
}

}  // namespace hud
