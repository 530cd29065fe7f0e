# The sanitizer soak: the program built again with the address and
# undefined-behaviour sanitizers, in a folder of this build
# (`sanitized/`), for the tests that play it with random input
# (tests/soak) and for the physics tests under the sanitizers. A build that
# is sanitized already uses its own program instead.
#
# The sanitized build follows the sources as the main one does (it is built
# on every build); -O1 keeps its compile and its runs quick.
option(TRESSES_SOAK "Build a sanitized program for the soak tests" ON)
cmake_host_system_information(RESULT tresses_cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR tresses_soak_jobs_default "(${tresses_cores} + 1) / 2")
set(TRESSES_SOAK_JOBS ${tresses_soak_jobs_default} CACHE STRING
    "Parallel jobs of the sanitized build under Ninja (Makefiles share the parent's)")

set(TRESSES_SOAK_TARGETS tresses test_physics)
if(TRESSES_SANITIZE)
  set(TRESSES_SANITIZED_DIR ${PROJECT_BINARY_DIR})
elseif(TRESSES_SOAK)
  include(ExternalProject)
  set(TRESSES_SANITIZED_DIR ${PROJECT_BINARY_DIR}/sanitized)
  if(CMAKE_GENERATOR MATCHES "Make")
    set(tresses_soak_build "$(MAKE)" ${TRESSES_SOAK_TARGETS})
  else()
    set(tresses_soak_build ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${TRESSES_SOAK_JOBS}
                           --target ${TRESSES_SOAK_TARGETS})
  endif()
  ExternalProject_Add(tresses_sanitized
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${TRESSES_SANITIZED_DIR}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_CACHE_ARGS
      -DCMAKE_BUILD_TYPE:STRING=Sanitized
      -DCMAKE_CXX_FLAGS_SANITIZED:STRING=-O1\ -g1
      -DCMAKE_C_FLAGS_SANITIZED:STRING=-O1\ -g1
      -DCMAKE_C_COMPILER:FILEPATH=${CMAKE_C_COMPILER}
      -DCMAKE_CXX_COMPILER:FILEPATH=${CMAKE_CXX_COMPILER}
      -DCMAKE_C_COMPILER_LAUNCHER:STRING=${CMAKE_C_COMPILER_LAUNCHER}
      -DCMAKE_CXX_COMPILER_LAUNCHER:STRING=${CMAKE_CXX_COMPILER_LAUNCHER}
      -DTRESSES_SANITIZE:BOOL=ON
      -DTRESSES_SOAK:BOOL=OFF
    BUILD_COMMAND ${tresses_soak_build}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
endif()
