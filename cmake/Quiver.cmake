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
  target_link_options(quiver_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUIVER_DEVELOPER)
  target_compile_definitions(quiver_options INTERFACE QUIVER_DEVELOPER=1)
endif()
target_compile_definitions(quiver_options INTERFACE QUIVER_CONTENT_DIR="${QUIVER_CONTENT_DIR}")

# Adds every listed subdirectory that exists.
function(quiver_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# quiver_library(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Builds every .cpp of the calling folder into one static library. Headers are included by their
# path from the repository root ("engine/scene/GameObject.h").
function(quiver_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${QUIVER_ROOT})
    target_link_libraries(${target} PUBLIC quiver_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(target MATCHES "^(core|game)_")
      set_property(GLOBAL APPEND PROPERTY QUIVER_GAME_LIBRARIES ${target})
    endif()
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

# The game's libraries (core/ and game/) call each other through scene singletons: a manager finds
# another on first use, in either direction. They form one cycle of static libraries, so each links
# the others and the linker scans the group as often as it needs.
function(quiver_link_game_libraries)
  get_property(libraries GLOBAL PROPERTY QUIVER_GAME_LIBRARIES)
  foreach(library ${libraries})
    set(others ${libraries})
    list(REMOVE_ITEM others ${library})
    target_link_libraries(${library} PUBLIC ${others})
    set_property(TARGET ${library} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
  endforeach()
endfunction()
