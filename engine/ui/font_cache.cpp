/*
 * Builds a ready Font from a .ttf, taking the stored bake if it fits and baking anew otherwise.
 * The .ttf is read on each call, since its hash decides whether the stored bake still matches.
 */
#include "engine/ui/font_cache.h"

#include "engine/ui/font_bake.h"

namespace eng {

std::unique_ptr<Font> loadFontBakedOnce(const std::string& ttfPath, const std::string& cachePath, std::string* error,
                                        bool* baked) {
  if (baked) *baked = false;
  std::vector<unsigned char> ttf;
  if (!readFileBytes(ttfPath, ttf)) {
    if (error) *error = "cannot open " + ttfPath;
    return nullptr;
  }
  // A missing, damaged or stale stored bake just means baking again.
  if (std::optional<FontData> stored = readFontData(cachePath); stored && stored->sourceHash == fontSourceHash(ttf)) {
    // If Font refuses the stored data, control falls through to a new bake.
    if (auto font = Font::fromData(std::move(*stored))) return font;
  }
  std::string why;
  std::optional<FontData> fresh = bakeFont(ttf, &why);
  if (!fresh) {
    if (error) *error = ttfPath + ": " + why;
    return nullptr;
  }
  writeFontData(cachePath, *fresh);
  if (baked) *baked = true;
  // This comes after writeFontData because the move may empty `fresh`.
  auto font = Font::fromData(std::move(*fresh), &why);
  if (!font && error) *error = ttfPath + ": " + why;
  return font;
}

}  // namespace eng
