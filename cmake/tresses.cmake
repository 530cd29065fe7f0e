# Helpers shared by every folder: one static library per engine module, built
# from the sources found in its folder, so a module can grow without touching
# the build files.

# Warnings as errors for our own code only (third-party headers come in as SYSTEM).
function(tresses_warnings target)
  # -Wrestrict: GCC 12 reports false positives inside std::string at -O2/-O3
  # (clang, the web build's compiler, does not know the option).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

if(TRESSES_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tresses_library(NAME DIR [DEPS ...]): a static library from DIR/*.cpp (DIR is
# relative to the repository root). Headers are included as "engine/core/x.h".
function(tresses_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  tresses_warnings(${name})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# tresses_test(NAME DIR [DEPS ...]): one GoogleTest executable from DIR/*.cpp.
function(tresses_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  tresses_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TRESSES_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TRESSES_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TRESSES_FONT_FILE="${TRESSES_FONT_BAKED}"
    TRESSES_FONT_SUBSET="${TRESSES_FONT_SUBSET}")
  add_dependencies(${name} tresses_font)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TRESSES_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
