# qv_module(NAME <target> [SOURCES ...] [DEPS ...]) — one static library per module folder.
# Sources default to every .cpp in the folder; headers are included as "<folder>/<File>.h" from the repo root.
function(qv_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${M_NAME} STATIC ${M_SOURCES})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
endfunction()

# qv_test(NAME <target> [SOURCES ...] [DEPS ...]) — one GoogleTest binary, each test its own CTest entry.
# Tests run with the repo's test data folder and never touch the user's data folder.
function(qv_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # GoogleTest's headers are most of a test file's compile time; parse them once per binary.
  target_precompile_headers(${T_NAME} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_definitions(${T_NAME} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QV_STREAMING_ASSETS_DIR="${QV_STREAMING_ASSETS_DIR}")
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QV_DATA_DIR=${CMAKE_BINARY_DIR}/test-data-home"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qv_bench(NAME <target> [SOURCES ...] [DEPS ...]) — a Google Benchmark program in build/bin.
function(qv_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT B_SOURCES)
    file(GLOB B_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${B_NAME} PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
