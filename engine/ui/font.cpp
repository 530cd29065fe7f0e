/*
 * Checks baked font data and lays out UTF-8 text with it as glyph quads. measure() and drawText()
 * both decode the text to codepoints, split them with breakLines() and compute the block height by
 * the same formula, so they agree for the same width limit. Glyph metrics are per em and become
 * canvas pixels when multiplied by the style's size. Both methods share the scratch buffers, so
 * each call overwrites the lines of the one before.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace eng {

std::unique_ptr<Font> Font::load(const std::string& path, std::string* error) {
  std::string why;
  std::optional<FontData> data = readFontData(path, &why);
  if (!data) {
    if (error) *error = why;
    return nullptr;
  }
  auto font = fromData(std::move(*data), &why);
  if (!font && error) *error = path + ": " + why;
  return font;
}

std::unique_ptr<Font> Font::fromData(FontData data, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
  };
  const FontAtlas& a = data.atlas;
  if (a.width <= 0 || a.height <= 0 || a.pixels.size() != static_cast<std::size_t>(a.width) * a.height) {
    return fail("the atlas is empty or its size does not match its texels");
  }
  std::unique_ptr<Font> font(new Font(std::move(data)));
  // Looked up only after the data has moved into the Font, since the pointer refers into
  // data_.glyphs and must stay valid as long as the font lives.
  font->fallback_ = font->find(U'?');
  if (!font->fallback_) return fail("the font has no '?' glyph");
  return font;
}

const Font::Glyph* Font::find(char32_t codepoint) const {
  const std::vector<Glyph>& glyphs = data_.glyphs;
  // The binary search relies on glyphs being sorted by codepoint; an unsorted table would make
  // existing letters look absent.
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                             [](const Glyph& g, char32_t cp) { return g.codepoint < cp; });
  return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

const Font::Glyph& Font::glyphOrFallback(char32_t codepoint) const {
  const Glyph* g = find(codepoint);
  return g ? *g : *fallback_;
}

float Font::kerning(const Glyph& left, const Glyph& right) const {
  // Kerning pairs name glyphs by index, recovered here from their addresses. Both arguments must
  // therefore be elements of data_.glyphs, not copies.
  const auto pair = std::pair(static_cast<std::uint16_t>(&left - data_.glyphs.data()),
                              static_cast<std::uint16_t>(&right - data_.glyphs.data()));
  const std::vector<FontKerning>& pairs = data_.kerning;
  auto it = std::lower_bound(pairs.begin(), pairs.end(), pair,
                             [](const FontKerning& k, auto p) { return std::pair(k.left, k.right) < p; });
  return it != pairs.end() && it->left == pair.first && it->right == pair.second ? it->amount : 0.0f;
}

// Kerning applies only between letters inside the range, so widths of two adjacent ranges need not
// add up to the width of the whole.
float Font::width(const std::u32string& text, std::size_t begin, std::size_t end) const {
  float w = 0;
  const Glyph* previous = nullptr;
  for (std::size_t i = begin; i < end; ++i) {
    const Glyph& g = glyphOrFallback(text[i]);
    if (previous) w += kerning(*previous, g);
    w += g.advance;
    previous = &g;
  }
  return w;
}

void Font::breakLines(const std::u32string& text, const TextStyle& style, float maxWidth,
                      std::vector<Line>& out) const {
  // Limits are in em units from here on, like the glyph metrics.
  const bool wrap = style.wrap && maxWidth > 0.0f;
  const float limit = wrap ? maxWidth / std::max(style.size, 1e-6f) : 0.0f;
  auto emit = [&](std::size_t begin, std::size_t end) {
    while (end > begin && text[end - 1] == U' ') --end;  // trailing spaces take no room
    out.push_back({begin, end, width(text, begin, end)});
  };
  std::size_t paragraph = 0;
  // The <= gives empty text one empty line and "a\n" two lines, so `out` gets at least one line
  // and the callers' lines.size() - 1 cannot wrap around.
  while (paragraph <= text.size()) {
    std::size_t stop = text.find(U'\n', paragraph);
    if (stop == std::u32string::npos) stop = text.size();
    std::size_t lineBegin = paragraph;
    std::size_t i = paragraph;
    while (wrap && i < stop) {
      // The next word is [i, wordEnd), with the spaces before it included.
      std::size_t wordEnd = i;
      while (wordEnd < stop && text[wordEnd] == U' ') ++wordEnd;
      while (wordEnd < stop && text[wordEnd] != U' ') ++wordEnd;
      // Measured again from the start of the line, so spaces and kerning between words are
      // counted.
      if (width(text, lineBegin, wordEnd) <= limit) {
        i = wordEnd;
        continue;
      }
      if (i > lineBegin) {  // the word goes to the next line
        emit(lineBegin, i);
        while (i < stop && text[i] == U' ') ++i;
        // The spaces at the break are skipped, so the new line starts at the word itself: with
        // room for five letters of equal width, "abc defg" becomes "abc" and "defg".
        lineBegin = i;
        continue;
      }
      // A single word wider than the line: split it, at least one letter a line.
      std::size_t cut = lineBegin + 1;
      while (cut < wordEnd && width(text, lineBegin, cut + 1) <= limit) ++cut;
      emit(lineBegin, cut);
      // cut is at least one past lineBegin, so the loop advances even when no letter fits the
      // limit.
      lineBegin = i = cut;
    }
    emit(lineBegin, stop);
    paragraph = stop + 1;
  }
}

vec2 Font::measure(std::string_view text, const TextStyle& style, float maxWidth) const {
  decodeUtf8(text, scratchText_);
  std::vector<Line>& lines = scratchLines_;
  lines.clear();
  breakLines(scratchText_, style, maxWidth, lines);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const float step = lineHeight(style.size) * style.lineSpacing;
  // The first line takes ascent minus descent (descent is negative below the baseline) and each
  // further line adds one step. With ascent 0.9, descent -0.2, line gap 0.1, size 40 and spacing
  // 1, three lines are 44 + 2 * 48 = 140 high.
  const float height = (data_.ascent - data_.descent) * style.size + step * static_cast<float>(lines.size() - 1);
  return {widest * style.size, height};
}

vec2 Font::drawText(UiDrawList& out, std::string_view text, const TextStyle& style, UiRect box) const {
  decodeUtf8(text, scratchText_);
  const std::u32string& cps = scratchText_;
  std::vector<Line>& lines = scratchLines_;
  lines.clear();
  breakLines(cps, style, box.width, lines);
  const float size = style.size;
  const float step = lineHeight(size) * style.lineSpacing;
  const float blockHeight = (data_.ascent - data_.descent) * size + step * static_cast<float>(lines.size() - 1);
  float top = box.top();
  // A block 100 high in a box 200 high gets its top 150 above the box's bottom, leaving 50 free on
  // both sides. A block taller than the box sticks out equally above and below.
  if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + (box.height + blockHeight) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.y + blockHeight;
  float baseline = top - data_.ascent * size;
  float widest = 0;
  for (const Line& line : lines) {
    const float w = line.width * size;
    widest = std::max(widest, w);
    float pen = box.x;
    if (style.align == TextAlign::Center) pen = box.x + (box.width - w) * 0.5f;
    if (style.align == TextAlign::Right) pen = box.right() - w;
    const Glyph* previous = nullptr;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = glyphOrFallback(cps[i]);
      if (previous) pen += kerning(*previous, g) * size;
      // Glyphs without a picture, such as the space, add no quad but still move the pen.
      if (g.size.x > 0.0f) {
        out.add({.rect = {pen + g.offset.x * size, baseline + g.offset.y * size, g.size.x * size, g.size.y * size},
                 .color = style.color,
                 .fill = UiFill::Glyph,
                 .uv = g.uv});
      }
      pen += g.advance * size;
      previous = &g;
    }
    baseline -= step;
  }
  return {widest, blockHeight};
}

vec2 drawLabel(UiDrawList& out, const Font& font, vec2 topLeft, std::string_view text, float size, vec4 color) {
  const TextStyle style{.size = size, .color = color, .wrap = false};
  // The empty box is enough: the default left and top alignment use only its corner, and text is
  // not cut to the box.
  return font.drawText(out, text, style, {topLeft.x, topLeft.y, 0, 0});
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8(text, out);
  return out;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
  // Smallest codepoint that needs 0, 1, 2 or 3 continuation bytes; anything below it is an
  // overlong form.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
    // continuation byte or an invalid lead.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
    // The mask drops the length bits and each following byte adds six more: C3 A9 gives 3, then 3
    // * 64 + 0x29 = 0xE9.
    char32_t cp = ok ? static_cast<char32_t>(lead & (0x7F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char next = s[i + static_cast<std::size_t>(k)];
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? cp : 0xFFFD);
    // After a malformed sequence only one byte is skipped, so a valid character right behind it
    // survives: E2 82 41 decodes to U+FFFD, U+FFFD, 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
}

}  // namespace eng
