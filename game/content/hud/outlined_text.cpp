#include "game/content/hud/outlined_text.h"

#include <algorithm>

#include "engine/ui/ui_painter.h"

namespace hud {

namespace {

// The letters again, moved by `offset`, in `color`, grown by `grow` all round.
void addCopy(std::vector<eng::UiQuad>& out, const std::vector<eng::UiQuad>& letters, eng::vec2 offset,
             eng::vec4 color, float grow) {
  for (eng::UiQuad q : letters) {
    q.rect.x += offset.x;
    q.rect.y += offset.y;
    q.color = {color.r, color.g, color.b, color.a * q.color.a};
    q.outline = grow;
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
  const float grow = std::max(outlineWidth, 0.0f) * scale;
  // The shadow carries the outline too, so it reads as one solid block.
  if (shadowOffset != eng::vec2(0.0f)) addCopy(quads, letters_, shadowOffset * scale, shadowColor, grow);
  if (grow > 0.0f) addCopy(quads, letters_, eng::vec2(0.0f), outlineColor, grow);
  quads.insert(quads.end(), letters_.begin(), letters_.end());
}

}  // namespace hud
