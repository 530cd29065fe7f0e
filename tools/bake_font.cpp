// bake_font: bakes a TrueType font into the game's font file, the
// distance-field atlas with its metrics (engine/ui/font_data.h), so the game
// reads a ready atlas instead of rendering one at every start. The build
// runs it on the font subset (cmake/font.cmake).
//
//   bake_font IN.ttf OUT.font
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/font_bake.h"
#include "engine/ui/font_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bake_font IN.ttf OUT.font\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  std::vector<unsigned char> ttf;
  if (!eng::readFileBytes(in, ttf)) {
    std::fprintf(stderr, "bake_font: cannot read %s\n", in.c_str());
    return 1;
  }
  std::string error;
  const std::optional<eng::FontData> baked = eng::bakeFont(ttf, &error);
  if (!baked) {
    std::fprintf(stderr, "bake_font: %s: %s\n", in.c_str(), error.c_str());
    return 1;
  }
  if (!eng::writeFontData(out, *baked, &error)) {
    std::fprintf(stderr, "bake_font: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
