// A font baked once and kept: for front ends that ship outlines rather than
// an atlas (the web, where a 200 KB download beats a 500 KB one), the first
// start bakes the .ttf (font_bake.h, about a tenth of a second natively) and
// stores the result; later starts read the stored bake, as long as it was
// made from these very bytes (FontData::sourceHash) and is whole.
//
// Failing to store the bake is not an error (the font still loads, and the
// next start bakes again); `baked` says whether this call baked.
//
//     std::string error;
//     bool baked = false;
//     auto font = eng::loadFontBakedOnce("/assets/fonts/x.ttf", "/cache/x.font", &error, &baked);
//     if (baked) persistTheCache();
#pragma once

#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace eng {

// Null with a message when the .ttf cannot be read or baked.
std::unique_ptr<Font> loadFontBakedOnce(const std::string& ttfPath, const std::string& cachePath,
                                        std::string* error = nullptr, bool* baked = nullptr);

}  // namespace eng
