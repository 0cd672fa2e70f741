# Shared build rules for every library, test and benchmark of the project.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(CUSHION_WARNINGS -Wall -Wextra -Wno-unused-parameter)

if(CUSHION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The asset folders, baked into the binaries so that a build runs from anywhere.
set(CUSHION_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)

# cushion_library(<name> [DIR <folder>] [DEPS <targets...>] [PUBLIC_DEFS <defs...>])
# One static library from every .cpp below DIR (default: the current folder).
function(cushion_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PUBLIC_DEFS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${CUSHION_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC ${ARG_PUBLIC_DEFS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE ${ARG_PUBLIC_DEFS})
  endif()
endfunction()

# cushion_test(<name> [DIR <folder>] [DEPS <targets...>])
# One GoogleTest program from every .cpp below DIR; each test case is its own CTest entry.
function(cushion_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # TestEnvironment.cpp sets the headless drivers and the assets folder in every
  # test program, so that a test binary run by hand behaves as under ctest.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE CUSHION_TEST_ASSETS_DIR="${CUSHION_ASSETS_DIR}")
  target_compile_options(${name} PRIVATE ${CUSHION_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# cushion_bench(<name> <source> [DEPS <targets...>])
function(cushion_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${CUSHION_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY CUSHION_BENCHES ${name})
endfunction()
