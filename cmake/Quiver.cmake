# Build helpers: one library per folder, tests and benchmarks that mirror the tree.

set(QUIVER_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
set(QUIVER_CONTENT_DIR ${CMAKE_CURRENT_SOURCE_DIR}/content)

add_library(quiver_options INTERFACE)
target_compile_options(quiver_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports false -Wrestrict on string concatenation at -O2 and above.
  target_compile_options(quiver_options INTERFACE -Wno-restrict)
endif()
if(QUIVER_WERROR)
  target_compile_options(quiver_options INTERFACE -Werror)
endif()
if(QUIVER_SANITIZE)
  target_compile_options(quiver_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  # About ninety sanitized test programs are linked per tree: position-dependent executables and
  # compressed debug sections keep each one about 40% smaller on disk (stack traces are unchanged).
  target_link_options(quiver_options INTERFACE -fsanitize=address,undefined -no-pie
                      -Wl,--compress-debug-sections=zlib)
endif()
if(QUIVER_DEVELOPER)
  target_compile_definitions(quiver_options INTERFACE QUIVER_DEVELOPER=1)
endif()
# Programmer-error assertions: on wherever a developer or a test runs the code, off in the player.
if(QUIVER_DEVELOPER OR QUIVER_TESTS)
  target_compile_definitions(quiver_options INTERFACE QUIVER_ASSERTIONS=1)
endif()
target_compile_definitions(quiver_options INTERFACE QUIVER_CONTENT_DIR="${QUIVER_CONTENT_DIR}")

# Adds every listed subdirectory; a listed folder that does not exist is a configure error.
function(quiver_subdirs)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "quiver_subdirs: ${CMAKE_CURRENT_SOURCE_DIR}/${dir} is listed but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# quiver_library(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Builds every .cpp of the calling folder into one static library. Headers are included by their
# path from the repository root ("engine/scene/GameObject.h"). DEPS: the libraries whose headers
# this folder's headers include; PRIVATE_DEPS: those only its .cpp files include
# (scripts/check-layers.py checks both against the includes).
function(quiver_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${QUIVER_ROOT})
    target_link_libraries(${target} PUBLIC quiver_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE ${QUIVER_ROOT})
    target_link_libraries(${target} INTERFACE quiver_options ${ARG_DEPS})
  endif()
endfunction()

# quiver_test(<target> DEPS <targets...>): one test executable of every .cpp in the calling folder.
function(quiver_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} quiver_testing GTest::gtest GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES
                       PROPERTIES ENVIRONMENT "QUIVER_CONTENT_DIR=${QUIVER_CONTENT_DIR}")
endfunction()

# quiver_bench(<target> DEPS <targets...>): one benchmark executable of the given source.
function(quiver_bench target source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    return()
  endif()
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
