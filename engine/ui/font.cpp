#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {

namespace {

// Bake resolution and distance spread: 48 px letters with 6 px of falloff
// each side stay crisp from small labels up to full-screen titles.
constexpr float kBakeSize = 48.0f;
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasWidth = 1024;

constexpr char32_t kSymbols[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191,
    0x2192, 0x2193, 0x25B6, 0x25C0, 0x2605, 0x2606, 0x261D, 0x2665, 0x2713, 0x2714, 0x2716, 0x2764,
};

std::vector<char32_t> bakedCodepoints() {
  std::vector<char32_t> cps;
  for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
  cps.insert(cps.end(), std::begin(kSymbols), std::end(kSymbols));
  return cps;
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    fail(error, "cannot open font " + path);
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(file);
  std::string why;
  auto font = fromMemory(std::move(bytes), &why);
  if (!font) fail(error, "font " + path + ": " + why);
  return font;
}

std::unique_ptr<Font> Font::fromMemory(std::vector<unsigned char> ttf, std::string* error) {
  std::unique_ptr<Font> font(new Font());
  font->impl_->ttf = std::move(ttf);
  const std::vector<unsigned char>& data = font->impl_->ttf;
  // stb_truetype trusts its input; check the header ourselves first.
  const bool looksLikeFont =
      data.size() >= 12 && ((data[0] == 0 && data[1] == 1 && data[2] == 0 && data[3] == 0) ||
                            std::equal(data.begin(), data.begin() + 4, "true") ||
                            std::equal(data.begin(), data.begin() + 4, "OTTO"));
  if (!looksLikeFont) {
    fail(error, "not a TrueType font");
    return nullptr;
  }
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data.data(), offset)) {
    fail(error, "the font tables cannot be read");
    return nullptr;
  }
  if (!font->bake(error)) return nullptr;
  return font;
}

bool Font::bake(std::string* error) {
  const stbtt_fontinfo& info = impl_->info;
  const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * emScale;
  descent_ = static_cast<float>(descent) * emScale;
  lineGap_ = static_cast<float>(lineGap) * emScale;

  struct Bitmap {
    unsigned char* pixels;
    int w, h;
  };
  const float bakeScale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  std::vector<Bitmap> bitmaps;
  for (char32_t cp : bakedCodepoints()) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0 && cp != U'?') continue;  // the font lacks it
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    Glyph g;
    g.index = index;
    g.advance = static_cast<float>(advance) * emScale;
    Bitmap bm{nullptr, 0, 0};
    int xoff = 0, yoff = 0;
    bm.pixels = stbtt_GetGlyphSDF(&info, bakeScale, index, kPadding, kOnEdge, static_cast<float>(kOnEdge) / kPadding,
                                  &bm.w, &bm.h, &xoff, &yoff);
    if (bm.pixels) {
      g.offset = vec2(static_cast<float>(xoff), static_cast<float>(-yoff - bm.h)) / kBakeSize;
      g.size = vec2(static_cast<float>(bm.w), static_cast<float>(bm.h)) / kBakeSize;
    }
    lookup_[cp] = glyphs_.size();
    glyphs_.push_back(g);
    bitmaps.push_back(bm);
  }
  auto question = lookup_.find(U'?');
  if (question == lookup_.end()) {
    for (Bitmap& b : bitmaps) stbtt_FreeSDF(b.pixels, nullptr);
    return fail(error, "the font has no '?' glyph");
  }
  fallback_ = question->second;

  // Shelf packing, tallest first; one texel of gap stops neighbours bleeding.
  std::vector<std::size_t> order(glyphs_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a].h > bitmaps[b].h; });
  std::vector<glm::ivec2> place(glyphs_.size());
  int x = 1, y = 1, shelf = 0;
  for (std::size_t i : order) {
    const Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    place[i] = {x, y};
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  int height = 64;
  while (height < y + shelf + 1) height *= 2;
  atlas_.width = kAtlasWidth;
  atlas_.height = height;
  atlas_.pixels.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    for (int row = 0; row < b.h; ++row) {
      std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                atlas_.pixels.begin() + static_cast<std::ptrdiff_t>((place[i].y + row) * kAtlasWidth + place[i].x));
    }
    const float w = static_cast<float>(kAtlasWidth), h = static_cast<float>(height);
    // uv's v0 belongs to the quad's bottom edge: the bitmap's last row.
    glyphs_[i].uv = {place[i].x / w, (place[i].y + b.h) / h, (place[i].x + b.w) / w, place[i].y / h};
    stbtt_FreeSDF(b.pixels, nullptr);
  }
  return true;
}

const Font::Glyph* Font::find(char32_t codepoint) const {
  auto it = lookup_.find(codepoint);
  return it == lookup_.end() ? nullptr : &glyphs_[it->second];
}

const Font::Glyph& Font::glyphOrFallback(char32_t codepoint) const {
  const Glyph* g = find(codepoint);
  return g ? *g : glyphs_[fallback_];
}

float Font::kerning(const Glyph& left, const Glyph& right) const {
  const stbtt_fontinfo& info = impl_->info;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, left.index, right.index)) *
         stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
}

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
      if (width(text, lineBegin, wordEnd) <= limit) {
        i = wordEnd;
        continue;
      }
      if (i > lineBegin) {  // the word goes to the next line
        emit(lineBegin, i);
        while (i < stop && text[i] == U' ') ++i;
        lineBegin = i;
        continue;
      }
      // A single word wider than the line: split it, at least one letter a line.
      std::size_t cut = lineBegin + 1;
      while (cut < wordEnd && width(text, lineBegin, cut + 1) <= limit) ++cut;
      emit(lineBegin, cut);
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
  const float height = (ascent_ - descent_) * style.size + step * static_cast<float>(lines.size() - 1);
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
  const float blockHeight = (ascent_ - descent_) * size + step * static_cast<float>(lines.size() - 1);
  float top = box.top();
  if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + (box.height + blockHeight) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.y + blockHeight;
  float baseline = top - ascent_ * size;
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
  return font.drawText(out, text, style, {topLeft.x, topLeft.y, 0, 0});
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8(text, out);
  return out;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
    char32_t cp = ok ? static_cast<char32_t>(lead & (0x7F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char next = s[i + static_cast<std::size_t>(k)];
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
}

}  // namespace eng
