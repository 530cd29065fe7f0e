# The web page: tresses.js + tresses.wasm + tresses.data (levels, themes and
# the font subset packed into the page's file system) next to the page shell,
# its manifest, icons and service worker, all in <build>/web — the folder
# `make serve` serves. Included by app/CMakeLists.txt for emscripten builds.
# The page bakes the font's atlas on its first visit and keeps it in the
# browser (engine/platform/web/file_cache.h): the 20 KB subset downloads
# far faster than a 500 KB atlas.
set(TRESSES_WEB_DIR ${PROJECT_BINARY_DIR}/web)

# The browser has its own entry point; of the command-line program's
# sources only the game view (renderer, scene walk, HUD) belongs in the page.
get_target_property(tresses_sources tresses SOURCES)
list(FILTER tresses_sources INCLUDE REGEX "/app/web/|/app/game_view\\.cpp$")
set_property(TARGET tresses PROPERTY SOURCES ${tresses_sources})

set_target_properties(tresses PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${TRESSES_WEB_DIR})

file(GLOB_RECURSE tresses_packed CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/levels/* ${PROJECT_SOURCE_DIR}/assets/*)
set(tresses_pre_js ${PROJECT_SOURCE_DIR}/engine/platform/web/file_cache.js)
set_property(TARGET tresses APPEND PROPERTY LINK_DEPENDS ${tresses_packed} ${TRESSES_FONT_SUBSET} ${tresses_pre_js})
add_dependencies(tresses tresses_font_subset)

target_link_options(tresses PRIVATE
  -sENVIRONMENT=web
  # Download size: the smaller allocator, the smallest optimisation level for
  # the final wasm pass, and no emulation of GL extension naming and errors,
  # which the renderer does not rely on (WebGL 2 names, glGetError unused
  # outside compile logs).
  -sMALLOC=emmalloc
  -Oz
  # binaryen's size passes again until they stop finding anything (about
  # 1 KB), the browser's own UTF-8 decoder instead of a copy in JS (every
  # WebGL 2 browser has TextDecoder), and no queue for fullscreen or pointer
  # lock requests made outside an input event: the page makes none.
  "-sBINARYEN_EXTRA_PASSES=--converge"
  -sTEXTDECODER=2
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  -sGL_TRACK_ERRORS=0
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
  -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -lidbfs.js
  "SHELL:--pre-js ${tresses_pre_js}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/levels@/levels"
  # The whole font stays out: the page gets the subset in its place.
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/fonts"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TRESSES_FONT_SUBSET}@/assets/fonts/DejaVuSans-Bold.ttf")

# emscripten leaves its JS glue with long local names (its own minifier,
# closure, needs a Java tool Debian lacks): terser renames and compresses it
# after the link, about 6 KB less to download (gzip). Installed in the build
# tree from app/web's lockfile, again whenever the lockfile changes.
set(tresses_web_tools ${PROJECT_BINARY_DIR}/web-tools)
set(tresses_terser ${tresses_web_tools}/node_modules/terser/bin/terser)
file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/package-lock.json wanted_lock)
set(installed_lock "")
if(EXISTS ${tresses_web_tools}/package-lock.json)
  file(SHA256 ${tresses_web_tools}/package-lock.json installed_lock)
endif()
if(NOT EXISTS ${tresses_terser} OR NOT installed_lock STREQUAL wanted_lock)
  file(COPY ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
       DESTINATION ${tresses_web_tools})
  execute_process(COMMAND npm ci --no-audit --no-fund WORKING_DIRECTORY ${tresses_web_tools}
                  RESULT_VARIABLE npm_result OUTPUT_QUIET ERROR_VARIABLE npm_error)
  if(NOT npm_result EQUAL 0 OR NOT EXISTS ${tresses_terser})
    message(FATAL_ERROR "cannot install terser for the web page's JS (npm ci in ${tresses_web_tools}):\n${npm_error}")
  endif()
endif()
add_custom_command(TARGET tresses POST_BUILD
  COMMAND node ${tresses_terser} ${TRESSES_WEB_DIR}/tresses.js --compress --mangle
          -o ${TRESSES_WEB_DIR}/tresses.min.js
  COMMAND ${CMAKE_COMMAND} -E rename ${TRESSES_WEB_DIR}/tresses.min.js ${TRESSES_WEB_DIR}/tresses.js
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${TRESSES_WEB_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/file_sizes.cmake
  VERBATIM)

# The page shell, copied as it is; the icons are drawn by a script.
set(shell_sources index.html manifest.webmanifest sw.js)
set(shell_outputs)
foreach(name ${shell_sources})
  add_custom_command(OUTPUT ${TRESSES_WEB_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${name} ${TRESSES_WEB_DIR}/${name}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name}
    VERBATIM)
  list(APPEND shell_outputs ${TRESSES_WEB_DIR}/${name})
endforeach()
foreach(icon icon.svg icon-192.png icon-512.png)
  string(REGEX MATCH "[0-9]+" size "${icon}")
  add_custom_command(OUTPUT ${TRESSES_WEB_DIR}/${icon}
    COMMAND node ${CMAKE_CURRENT_LIST_DIR}/draw_icon.mjs ${TRESSES_WEB_DIR}/${icon} ${size}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/draw_icon.mjs
    VERBATIM)
  list(APPEND shell_outputs ${TRESSES_WEB_DIR}/${icon})
endforeach()
add_custom_target(tresses_web_shell ALL DEPENDS ${shell_outputs})
add_dependencies(tresses tresses_web_shell)
