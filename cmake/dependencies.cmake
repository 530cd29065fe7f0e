# Third-party libraries, all from Debian's packages (header-only ones also
# serve the web build).
find_package(PkgConfig REQUIRED)

if(EMSCRIPTEN)
  # Debian's headers live in /usr/include, which must not shadow the emscripten
  # sysroot: link just the folders we need into the build tree.
  set(TRESSES_WEB_INCLUDE ${PROJECT_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${TRESSES_WEB_INCLUDE})
  foreach(dir glm nlohmann stb)
    if(NOT EXISTS ${TRESSES_WEB_INCLUDE}/${dir})
      file(CREATE_LINK /usr/include/${dir} ${TRESSES_WEB_INCLUDE}/${dir} SYMBOLIC)
    endif()
  endforeach()
  add_library(tresses_thirdparty INTERFACE)
  target_include_directories(tresses_thirdparty SYSTEM INTERFACE ${TRESSES_WEB_INCLUDE}
    ${TRESSES_WEB_INCLUDE}/stb)
  target_compile_definitions(tresses_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS)
  # emscripten's libc++ lacks the floating-point std::from_chars.
  target_compile_options(tresses_thirdparty INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/engine/platform/web/charconv_float.h>")
  add_library(tresses_gl INTERFACE)
  # emscripten's own OpenAL on Web Audio: a JS library, nothing downloaded.
  add_library(tresses_openal INTERFACE)
  target_link_options(tresses_openal INTERFACE -lopenal)
  # Without an exceptions mode a C++ throw aborts the page instead of being caught.
  # Link-time optimisation lets the linker drop and fold code across the
  # libraries: about 11 KB less wasm to download (gzip).
  add_compile_options(-fwasm-exceptions -flto)
  add_link_options(-fwasm-exceptions -flto)
else()
  find_package(glm REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  pkg_check_modules(STB REQUIRED stb)
  pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
  find_package(OpenGL REQUIRED COMPONENTS EGL)
  find_package(glfw3 3.3 REQUIRED)

  add_library(tresses_thirdparty INTERFACE)
  target_link_libraries(tresses_thirdparty INTERFACE glm::glm nlohmann_json::nlohmann_json)
  target_include_directories(tresses_thirdparty SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
  target_compile_definitions(tresses_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS)

  add_library(tresses_gl INTERFACE)
  target_link_libraries(tresses_gl INTERFACE PkgConfig::GLESV2 OpenGL::EGL)

  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
  add_library(tresses_openal INTERFACE)
  target_link_libraries(tresses_openal INTERFACE PkgConfig::OPENAL)

  if(TRESSES_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
    find_package(benchmark REQUIRED)
  endif()
endif()
