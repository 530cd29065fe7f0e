# The game's font: DejaVu Sans Bold cut down to the characters the game can
# show (pyftsubset from Debian's fonttools), which is also what the baked
# atlas holds (engine/ui/font_bake.h). Native builds bake it at build time
# (tools/CMakeLists.txt); the web packs the small subset and bakes it once
# per browser (engine/ui/font_cache.h).
set(TRESSES_FONT_SOURCE ${PROJECT_SOURCE_DIR}/assets/fonts/DejaVuSans-Bold.ttf)
set(TRESSES_FONT_SUBSET ${PROJECT_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
set(TRESSES_FONT_BAKED ${PROJECT_BINARY_DIR}/fonts/DejaVuSans-Bold.font)

# ASCII, Latin-1, and the symbols of the HUD and its messages: dashes,
# quotes, bullet, ellipsis, euro, trade mark, arrows, play triangles, stars,
# pointing hand, heart, check marks and cross, heavy heart.
set(TRESSES_FONT_CHARACTERS
  "U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2022,U+2026,U+20AC,U+2122,U+2190-2193,U+25B6,U+25C0,U+2605,U+2606,U+261D,U+2665,U+2713,U+2714,U+2716,U+2764")

find_program(TRESSES_PYFTSUBSET pyftsubset REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/fonts)
# Outlines, metrics and kerning are all the game reads: no hinting, no
# substitutions.
add_custom_command(OUTPUT ${TRESSES_FONT_SUBSET}
  COMMAND ${TRESSES_PYFTSUBSET} ${TRESSES_FONT_SOURCE} --unicodes=${TRESSES_FONT_CHARACTERS}
          --no-hinting --layout-features=kern --drop-tables+=FFTM,GDEF,GSUB
          --output-file=${TRESSES_FONT_SUBSET}
  DEPENDS ${TRESSES_FONT_SOURCE} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Cutting the font down to the game's characters"
  VERBATIM)
add_custom_target(tresses_font_subset ALL DEPENDS ${TRESSES_FONT_SUBSET})
