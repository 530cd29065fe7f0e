// FontData: a font baked for drawing (metrics, glyphs, kerning pairs and
// the distance-field atlas) and its file, so the game loads a ready atlas
// instead of rendering one from outlines at every start.
//
// Everything is per em except the atlas; offsets and sizes place a glyph's
// quad from the pen on the baseline (y up); uv runs (u0, v0, u1, v1) with v0
// at the quad's bottom edge. The atlas holds one byte a texel, rows top to
// bottom, a signed distance to the outline with 128 on the edge.
// sourceHash identifies the outlines it was baked from (fontSourceHash of
// the .ttf bytes), so a cached bake can tell it is stale.
//
// The file is little-endian: "TRESFONT", a format version, the metrics, the
// glyph and kerning tables, then the atlas texels. readFontData checks every
// count, index and value before it trusts one, and names what is wrong.
//
//     std::string error;
//     if (!eng::writeFontData("DejaVuSans-Bold.font", baked, &error)) fail(error);
//     std::optional<eng::FontData> data = eng::readFontData("DejaVuSans-Bold.font", &error);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// The atlas's distance falloff: every glyph has this many texels of padding,
// over which the distance runs from the edge (128) down to 0, so a letter
// can be drawn grown by up to that much (outlines, shadows).
inline constexpr int kFontSpreadTexels = 6;
// How much a texel's value (0..1) drops per texel away from the edge.
inline constexpr float kFontDistancePerTexel = 128.0f / 255.0f / kFontSpreadTexels;

struct FontAtlas {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // width * height, row 0 at the top
};

struct FontGlyph {
  char32_t codepoint = 0;
  float advance = 0;     // per em
  vec2 offset{0.0f};     // quad bottom-left from the pen on the baseline, per em
  vec2 size{0.0f};       // per em; zero for blank glyphs
  vec4 uv{0.0f};
};

// Extra advance between two glyphs, by their index in FontData::glyphs;
// sorted by (left, right), each pair once.
struct FontKerning {
  std::uint16_t left = 0;
  std::uint16_t right = 0;
  float amount = 0;  // per em
};

struct FontData {
  std::uint64_t sourceHash = 0;
  float ascent = 0, descent = 0, lineGap = 0;  // per em; descent is negative
  std::vector<FontGlyph> glyphs;
  std::vector<FontKerning> kerning;
  FontAtlas atlas;
};

// FNV-1a over the bytes, with the bake's own format version mixed in.
std::uint64_t fontSourceHash(const std::vector<unsigned char>& ttf);

std::vector<unsigned char> encodeFontData(const FontData& data);
// Null with a message when the bytes are not a whole, consistent font file.
std::optional<FontData> decodeFontData(const std::vector<unsigned char>& bytes, std::string* error = nullptr);

bool writeFontData(const std::string& path, const FontData& data, std::string* error = nullptr);
std::optional<FontData> readFontData(const std::string& path, std::string* error = nullptr);

// The whole file; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::vector<unsigned char>& out);

}  // namespace eng
