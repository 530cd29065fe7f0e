// Baking a TrueType font into FontData: a signed-distance atlas of every
// glyph the font maps in the Basic Multilingual Plane, with its metrics and
// kerning. The game's font is a subset made at build time (cmake/font.cmake),
// so its character map is exactly the set the game can show.
//
// It takes about a tenth of a second for the game's 200-odd glyphs, which is
// why builds bake once (tools/bake_font) and the web bakes once per browser
// (font_cache.h) rather than every start.
//
//     std::vector<unsigned char> ttf;
//     eng::readFileBytes("DejaVuSans-Bold.ttf", ttf);
//     std::string error;
//     std::optional<eng::FontData> baked = eng::bakeFont(ttf, &error);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/font_data.h"

namespace eng {

// Null with a message when the bytes are not a usable font, it lacks '?'
// (what unknown letters draw as) or maps more glyphs than an atlas holds.
std::optional<FontData> bakeFont(const std::vector<unsigned char>& ttf, std::string* error = nullptr);

}  // namespace eng
