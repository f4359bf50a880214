# House build rules: one static library per module folder, its sources found by glob,
# includes rooted at the top of the tree ("engine/core/MainLoop.h").

add_library(tesselle_options INTERFACE)
target_compile_options(tesselle_options INTERFACE -Wall -Wextra $<$<BOOL:${TESSELLE_WERROR}>:-Werror>)
target_include_directories(tesselle_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(tesselle_options INTERFACE TESSELLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# Exported symbols let the log's stack traces name our own functions.
target_link_options(tesselle_options INTERFACE -rdynamic)

# tesselle_module(<target> [DEPS <public deps>...] [PRIVATE_DEPS <deps>...])
# Builds every .cpp of the calling folder into a static library.
function(tesselle_module target)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(TESSELLE_TEST_LABEL_FILTER)
    # A filtered build (tsan) makes only what its tests link.
    add_library(${target} STATIC EXCLUDE_FROM_ALL ${sources} ${headers})
  else()
    add_library(${target} STATIC ${sources} ${headers})
  endif()
  target_link_libraries(${target} PUBLIC tesselle_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# tesselle_test(<target> DEPS <libs>... [LABELS <labels>...])
# One GoogleTest program from every .cpp of the calling folder, registered with CTest.
# Label "threads" marks programs whose tests start threads (they also run under tsan).
function(tesselle_test target)
  cmake_parse_arguments(T "" "" "DEPS;LABELS" ${ARGN})
  if(TESSELLE_TEST_LABEL_FILTER AND NOT TESSELLE_TEST_LABEL_FILTER IN_LIST T_LABELS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tesselle_options ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # No working folder is set: test programs find the source tree through TESSELLE_SOURCE_DIR,
  # so they run the same from any folder.
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tesselle_program(<target> SOURCES <files>... DEPS <libs>...)
# A program (the game, the server, a tool). A filtered (tsan) build makes it only when a test
# needs it.
function(tesselle_program target)
  cmake_parse_arguments(P "" "" "SOURCES;DEPS" ${ARGN})
  if(TESSELLE_TEST_LABEL_FILTER)
    add_executable(${target} EXCLUDE_FROM_ALL ${P_SOURCES})
  else()
    add_executable(${target} ${P_SOURCES})
  endif()
  target_link_libraries(${target} PRIVATE tesselle_options ${P_DEPS})
endfunction()

# tesselle_bench(<target> SOURCES <files>... DEPS <libs>...)
function(tesselle_bench target)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  if(TESSELLE_TEST_LABEL_FILTER)
    return()
  endif()
  add_executable(${target} ${B_SOURCES})
  target_link_libraries(${target} PRIVATE tesselle_options ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
