/*
 * Collects labels during a frame and turns them into text quads when draw is called; drawing
 * leaves the list alone, so clear must run between frames.
 */
#include "engine/ui/gui.h"

namespace eng {

void Gui::label(UiRect screenRect, std::string_view text, const GuiStyle& style) {
  // Stores an offset, not a view, because the append may move the buffer. Taking the size first
  // gives the start: "ab" then "cde" yields offsets 0 and 2.
  labels_.push_back({screenRect, text_.size(), text.size(), style});
  text_.append(text);
}

void Gui::label(vec2 point, std::string_view text, const GuiStyle& style) { label({point.x, point.y, 0, 0}, text, style); }

UiRect Gui::fromTop(const Screen& screen, UiRect r) {
  // On a screen 1000 high, y 20 and height 30 become y 950.
  return {r.x, static_cast<float>(screen.height) - r.y - r.height, r.width, r.height};
}

std::string_view Gui::labelText(std::size_t index) const {
  const Label& l = labels_[index];
  return std::string_view(text_).substr(l.offset, l.length);
}

void Gui::clear() {
  labels_.clear();
  text_.clear();
}

void Gui::draw(UiDrawList& out, const Font* font) const {
  if (!font) return;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const Label& l = labels_[i];
    const TextStyle style{.size = l.style.fontSize,
                          .color = l.style.color,
                          .align = l.style.align,
                          .verticalAlign = l.style.verticalAlign,
                          .wrap = l.style.wrap};
    font->drawText(out, labelText(i), style, l.rect);
  }
}

}  // namespace eng
