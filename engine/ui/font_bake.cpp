/*
 * Bakes a TrueType font into the glyph metrics, kerning pairs and distance-field atlas that Font
 * uses. bakeFont() collects the mapped characters, renders each one with stb_truetype, lets pack()
 * place the bitmaps and fill in the uvs, then gathers the kerning. Glyphs, glyph indices and
 * bitmaps are parallel arrays, so their order must not change between these steps. Metrics are
 * stored per em, independent of the bake size.
 */
#include "engine/ui/font_bake.h"

#include <algorithm>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {

namespace {

// Bake resolution and distance spread: 48 px letters with 6 px of falloff
// each side stay crisp from small labels up to full-screen titles.
constexpr float kBakeSize = 48.0f;
constexpr int kPadding = kFontSpreadTexels;
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasWidth = 1024;
// Enough for the game's subset several times over; a whole font is not.
constexpr std::size_t kMaxGlyphs = 1024;

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

struct Bitmap {
  unsigned char* pixels = nullptr;  // stb's, freed by the owner of the list
  int w = 0, h = 0;
};

// Frees the bitmaps on every way out of bakeFont(). Copying a filled one would free the same
// pixels twice.
struct Bitmaps {
  std::vector<Bitmap> list;
  ~Bitmaps() {
    for (Bitmap& b : list) stbtt_FreeSDF(b.pixels, nullptr);
  }
};

// Shelf packing, tallest first; one texel of gap stops neighbours bleeding.
// Fills in each glyph's uv and returns the atlas.
FontAtlas pack(const std::vector<Bitmap>& bitmaps, std::vector<FontGlyph>& glyphs) {
  std::vector<std::size_t> order(glyphs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than the glyphs, which must stay in codepoint order for Font's binary
  // search and for the kerning indices.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a].h > bitmaps[b].h; });
  std::vector<glm::ivec2> place(glyphs.size());
  int x = 1, y = 1, shelf = 0;
  for (std::size_t i : order) {
    const Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    // The extra texel keeps a gap at the right edge too; a bitmap that does not fit opens a new
    // shelf below the tallest one of the current shelf.
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    place[i] = {x, y};
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  FontAtlas atlas;
  atlas.width = kAtlasWidth;
  // Doubled until the last shelf and its gap fit: 200 rows needed give 64, 128, then 256.
  atlas.height = 64;
  while (atlas.height < y + shelf + 1) atlas.height *= 2;
  atlas.pixels.assign(static_cast<std::size_t>(atlas.width) * atlas.height, 0);
  const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    for (int row = 0; row < b.h; ++row) {
      std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                atlas.pixels.begin() + static_cast<std::ptrdiff_t>((place[i].y + row) * atlas.width + place[i].x));
    }
    // uv's v0 belongs to the quad's bottom edge: the bitmap's last row.
    glyphs[i].uv = {place[i].x / w, (place[i].y + b.h) / h, (place[i].x + b.w) / w, place[i].y / h};
  }
  return atlas;
}

}  // namespace

std::optional<FontData> bakeFont(const std::vector<unsigned char>& ttf, std::string* error) {
  // stb_truetype trusts its input; check the header ourselves first.
  const bool looksLikeFont =
      ttf.size() >= 12 && ((ttf[0] == 0 && ttf[1] == 1 && ttf[2] == 0 && ttf[3] == 0) ||
                           std::equal(ttf.begin(), ttf.begin() + 4, "true") ||
                           std::equal(ttf.begin(), ttf.begin() + 4, "OTTO"));
  if (!looksLikeFont) {
    fail(error, "not a TrueType font");
    return std::nullopt;
  }
  stbtt_fontinfo info{};
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    fail(error, "the font tables cannot be read");
    return std::nullopt;
  }

  FontData data;
  data.sourceHash = fontSourceHash(ttf);
  // Converts font units to ems: in a font of 2048 units per em, an advance of 1024 becomes 0.5.
  const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  data.ascent = static_cast<float>(ascent) * emScale;
  data.descent = static_cast<float>(descent) * emScale;
  data.lineGap = static_cast<float>(lineGap) * emScale;

  // Every mapped character from the space up (control codes draw nothing).
  std::vector<int> indices;
  // Going up in codepoint order leaves the glyphs sorted, as Font::find() requires. Index 0 is the
  // font's missing-glyph picture, so such characters are left out.
  for (char32_t cp = 0x20; cp <= 0xFFFF; ++cp) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0) continue;
    if (data.glyphs.size() == kMaxGlyphs) {
      fail(error, "the font maps more than " + std::to_string(kMaxGlyphs) + " characters; bake a subset of it");
      return std::nullopt;
    }
    data.glyphs.push_back({.codepoint = cp});
    indices.push_back(index);
  }
  // Font::fromData() refuses a font without '?', so the bake fails early instead of producing data
  // that cannot be loaded.
  if (std::none_of(data.glyphs.begin(), data.glyphs.end(), [](const FontGlyph& g) { return g.codepoint == U'?'; })) {
    fail(error, "the font has no '?' glyph");
    return std::nullopt;
  }

  const float bakeScale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  Bitmaps bitmaps;
  bitmaps.list.resize(data.glyphs.size());
  for (std::size_t i = 0; i < data.glyphs.size(); ++i) {
    FontGlyph& g = data.glyphs[i];
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, indices[i], &advance, &bearing);
    g.advance = static_cast<float>(advance) * emScale;
    Bitmap& bm = bitmaps.list[i];
    int xoff = 0, yoff = 0;
    // The distance scale makes the value fall from kOnEdge at the outline to 0 at kPadding texels
    // outside it. Glyphs with no outline, such as the space, return null and keep only their
    // advance.
    bm.pixels = stbtt_GetGlyphSDF(&info, bakeScale, indices[i], kPadding, kOnEdge,
                                  static_cast<float>(kOnEdge) / kPadding, &bm.w, &bm.h, &xoff, &yoff);
    if (bm.pixels) {
      // stb's yoff runs downward from the baseline to the bitmap's top, while the offset wants the
      // bottom edge with y up: yoff -40 and height 46 give 40 - 46 = -6 texels, or -0.125 em.
      g.offset = vec2(static_cast<float>(xoff), static_cast<float>(-yoff - bm.h)) / kBakeSize;
      g.size = vec2(static_cast<float>(bm.w), static_cast<float>(bm.h)) / kBakeSize;
    }
  }
  data.atlas = pack(bitmaps.list, data.glyphs);

  // Looping over left, then right, emits the pairs already sorted, as the binary search in
  // Font::kerning() needs. The kMaxGlyphs limit keeps both indices within 16 bits.
  for (std::size_t a = 0; a < data.glyphs.size(); ++a) {
    for (std::size_t b = 0; b < data.glyphs.size(); ++b) {
      const int amount = stbtt_GetGlyphKernAdvance(&info, indices[a], indices[b]);
      if (amount != 0) {
        data.kerning.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                static_cast<float>(amount) * emScale});
      }
    }
  }
  return data;
}

}  // namespace eng
