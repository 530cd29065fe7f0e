/*
 * Lays a string out in a box at the origin, keeps the result, and on each populate() copies the
 * letters to the element's place on screen. setText() bumps version_, so the layout key detects a
 * new string without comparing text.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_painter.h"

namespace eng {

bool Text::LayoutKey::operator==(const LayoutKey& o) const {
  return font == o.font && version == o.version && style.size == o.style.size && style.align == o.style.align &&
         style.verticalAlign == o.style.verticalAlign && style.wrap == o.style.wrap &&
         style.lineSpacing == o.style.lineSpacing && box == o.box && shrink == o.shrink;
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

void Text::populate(UiPainter& painter) const {
  const Font* font = painter.font();
  if (!font || text_.empty()) return;
  const UiRect box = painter.node().screenRectUnrotated();
  const float size = fontSize * std::abs(painter.node().space.scale.y);
  // Negated so that a NaN size is rejected along with zero and negative ones.
  if (!(size > 0.0f)) return;

  const LayoutKey key{font, version_,
                      {.size = size, .align = align, .verticalAlign = verticalAlign, .wrap = wrap,
                       .lineSpacing = lineSpacing},
                      {box.width, box.height},
                      shrinkToFit};
  if (!(key == layoutKey_)) {
    TextStyle style = key.style;
    if (shrinkToFit) {
      const vec2 need = font->measure(text_, style, wrap ? box.width : 0.0f);
      // Text needing 200 by 50 in a 100 by 40 box gives min(1, 0.5, 0.8) = 0.5; the 1 stops it
      // from growing.
      const float fit = std::min({1.0f, need.x > 0.0f ? box.width / need.x : 1.0f,
                                  need.y > 0.0f ? box.height / need.y : 1.0f});
      style.size *= std::max(fit, 0.0f);
    }
    layout_.clear();
    font->drawText(layout_, text_, style, {0, 0, box.width, box.height});
    // The key keeps the size from before shrinking; storing the shrunk one would miss on the next
    // call.
    layoutKey_ = key;
  }

  UiDrawList& out = painter.out();
  const std::size_t first = out.quads.size();
  const vec4 c = color();
  for (UiQuad q : layout_.quads) {
    q.rect.x += box.x;
    q.rect.y += box.y;
    q.color = c;
    out.add(q);
  }
  painter.adopt(first);
}

}  // namespace eng
