// Font: a font baked into a distance-field atlas (font_data.h), and text
// layout.
//
// CPU only, no GL: the renderer uploads atlas() once as the texture behind
// UiFill::Glyph quads (Renderer::setFont). The atlas holds one byte a texel,
// rows top to bottom, a signed distance to the letter's outline with 128 on
// the edge, so one bake stays sharp at every size. The game's font holds
// ASCII, Latin-1 and a few symbols (arrows, stars, hearts, check marks; the
// list is in cmake/font.cmake); anything else draws as '?'. Text is UTF-8.
// Fonts are baked ahead (font_bake.h, tools/bake_font): loading one is
// reading a file.
//
// Sizes are em sizes in canvas pixels. Layout works in a rectangle of the
// draw list's canvas (origin bottom-left, y up): lines break at '\n' and,
// with `wrap`, before a word that would cross the right edge (a word wider
// than the whole line is split between letters); each line is aligned left,
// centre or right, and the block sits at the top, middle or bottom. Text that
// does not fit overflows the rectangle rather than being cut.
//
//     std::string error;
//     auto font = eng::Font::load("build/assets/fonts/DejaVuSans-Bold.font", &error);
//     if (!font) fail(error);
//     eng::TextStyle style{.size = 64, .color = {1, 1, 1, 1}, .align = eng::TextAlign::Center};
//     font->drawText(ui, "LEVEL 3", style, {0, 1600, 1080, 200});
//     eng::drawLabel(ui, *font, {10, 1070}, "fps 60", 24, {1, 1, 0, 1});
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font_data.h"

namespace eng {

enum class TextAlign : unsigned char { Left, Center, Right };
enum class TextVerticalAlign : unsigned char { Top, Middle, Bottom };

struct TextStyle {
  float size = 40.0f;
  vec4 color{1.0f};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiplies the font's line height
};

class Font {
 public:
  // Reads a baked font file; null with a message when the file is missing
  // or damaged.
  static std::unique_ptr<Font> load(const std::string& path, std::string* error = nullptr);
  // Null with a message when the font has no '?' or its atlas is damaged.
  static std::unique_ptr<Font> fromData(FontData data, std::string* error = nullptr);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontAtlas& atlas() const { return data_.atlas; }
  bool hasGlyph(char32_t codepoint) const { return find(codepoint) != nullptr; }

  // Vertical metrics at an em size: baseline to baseline, above and below it.
  float lineHeight(float size) const { return (data_.ascent - data_.descent + data_.lineGap) * size; }
  float ascent(float size) const { return data_.ascent * size; }
  float descent(float size) const { return -data_.descent * size; }

  // Size of the laid-out block: widest line and total height. maxWidth <= 0
  // means no limit (wrapping then never happens).
  vec2 measure(std::string_view text, const TextStyle& style, float maxWidth = 0.0f) const;
  // Appends one Glyph quad per visible letter, laid out in `box`; returns the
  // block size as measure() does.
  vec2 drawText(UiDrawList& out, std::string_view text, const TextStyle& style, UiRect box) const;

 private:
  using Glyph = FontGlyph;
  struct Line {
    std::size_t begin, end;  // into the decoded codepoints
    float width;             // per em
  };
  explicit Font(FontData data) : data_(std::move(data)) {}
  const Glyph* find(char32_t codepoint) const;
  const Glyph& glyphOrFallback(char32_t codepoint) const;
  float kerning(const Glyph& left, const Glyph& right) const;
  float width(const std::u32string& text, std::size_t begin, std::size_t end) const;
  void breakLines(const std::u32string& text, const TextStyle& style, float maxWidth, std::vector<Line>& out) const;

  FontData data_;  // glyphs sorted by codepoint, kerning by pair
  const Glyph* fallback_ = nullptr;  // '?', in data_.glyphs
  // Layout scratch kept between calls so steady frames do not allocate
  // (the engine is single-threaded).
  mutable std::u32string scratchText_;
  mutable std::vector<Line> scratchLines_;
};

// An immediate-mode label: one line of text whose top-left corner is at
// `topLeft` (canvas pixels, y up), no wrapping. Returns its size.
vec2 drawLabel(UiDrawList& out, const Font& font, vec2 topLeft, std::string_view text, float size,
               vec4 color = vec4(1.0f));

// Decodes UTF-8; malformed bytes become U+FFFD. The second form reuses `out`.
std::u32string decodeUtf8(std::string_view text);
void decodeUtf8(std::string_view text, std::u32string& out);

}  // namespace eng
