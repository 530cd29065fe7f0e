// Text: a Graphic that shows a string in the bundled font.
//
// The string is UTF-8; '\n' breaks lines and, with `wrap`, lines also break
// before a word that would cross the rectangle's right edge. Each line is
// aligned left, centre or right, the block at the top, middle or bottom of
// the rectangle; text that does not fit overflows rather than being cut,
// unless `shrinkToFit` is set: the letters then get smaller, never larger,
// until the block fits the rectangle (a counter that grows keeps its box).
// fontSize is in canvas units (the canvas scale and the object's scale
// apply). The layout comes from engine/ui/font.h and is kept until the
// string, the style or the rectangle's size changes, so a steady label costs
// a copy of its letters per frame. Without a font (headless runs) nothing is
// drawn, but text() still reads back what was set: reports read the HUD.
// Unlike images, texts are not raycast targets unless asked to be, so a
// label never steals a touch from a button beneath it.
//
//     auto& coins = obj.addComponent<eng::Text>();
//     coins.fontSize = 72;
//     coins.align = eng::TextAlign::Right;
//     coins.setText(std::to_string(wallet));
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string text) : Text() { setText(std::move(text)); }

  float fontSize = 40.0f;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool shrinkToFit = false;

  const std::string& text() const { return text_; }
  void setText(std::string text);

  void populate(UiPainter& painter) const override;

 private:
  struct LayoutKey {
    const Font* font = nullptr;
    std::uint64_t version = 0;
    TextStyle style;
    vec2 box{0.0f};
    bool shrink = false;
    bool operator==(const LayoutKey& o) const;
  };

  std::string text_;
  std::uint64_t version_ = 1;
  // Letters laid out in a box at the origin, white.
  mutable UiDrawList layout_;
  mutable LayoutKey layoutKey_;
};

}  // namespace eng
