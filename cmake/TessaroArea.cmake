# One function declares an area's static library, one its test program.
#
#   tessaro_area(<name> SOURCES ... [PUBLIC deps...] [PRIVATE deps...])
#   tessaro_tests(<name> LABEL <label> SOURCES ... LINKS <libs...>)

# The engine pins single-precision rounding points: no fused multiply-add, no fast-math, anywhere.
set(TESSARO_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(tessaro_area name)
    cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TESSARO_FP_FLAGS} -Wall -Wextra)
    if(A_PUBLIC)
        target_link_libraries(${name} PUBLIC ${A_PUBLIC})
    endif()
    if(A_PRIVATE)
        target_link_libraries(${name} PRIVATE ${A_PRIVATE})
    endif()
endfunction()

function(tessaro_tests name)
    if(NOT TESSARO_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(A "" "LABEL" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    # Line tables only (-g1) in the optimised build: failures, backtraces and sanitizer reports still name
    # file and line, and the GoogleTest-heavy translation units compile about a third faster. The code
    # generated is the same as with -g.
    target_compile_options(${name} PRIVATE ${TESSARO_FP_FLAGS} -Wall -Wextra $<$<CONFIG:RelWithDebInfo>:-g1>)
    target_link_libraries(${name} PRIVATE ${A_LINKS} tessaro_test_main GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE TESSARO_POCL_CACHE_DIR="${CMAKE_BINARY_DIR}/pocl-cache"
                               TESSARO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
        PROPERTIES LABELS ${A_LABEL} ENVIRONMENT QT_QPA_PLATFORM=offscreen
        DISCOVERY_TIMEOUT 60)
endfunction()

function(tessaro_bench name)
    cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    # Programs that run the engine share its thread set-up (bench/bench_support.h).
    if("engine_core" IN_LIST A_LINKS OR "engine_operators" IN_LIST A_LINKS OR "model" IN_LIST A_LINKS
       OR "postprocessing" IN_LIST A_LINKS OR "project" IN_LIST A_LINKS)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/bench_support.cpp)
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
    endif()
    target_compile_options(${name} PRIVATE ${TESSARO_FP_FLAGS} $<$<CONFIG:RelWithDebInfo>:-g1>)   # as the tests
    target_link_libraries(${name} PRIVATE ${A_LINKS} benchmark::benchmark benchmark::benchmark_main)
    if(OpenCV_FOUND)
        target_compile_definitions(${name} PRIVATE TESSARO_HAVE_OPENCV=1)
        target_link_libraries(${name} PRIVATE ${OpenCV_LIBS})
        target_include_directories(${name} PRIVATE ${OpenCV_INCLUDE_DIRS})
    endif()
endfunction()

# Window checks that need a real display: the program runs under a virtual X server.
#
#   tessaro_screenshot_tests(<name> LABEL <label> SOURCES ... LINKS <libs...>)
#
# Linked like tessaro_tests, but registered as one plain test: a listing run of gtest_discover_tests would
# start the program without a display.
function(tessaro_screenshot_tests name)
    if(NOT TESSARO_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(A "" "LABEL" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE ${TESSARO_FP_FLAGS} -Wall -Wextra)
    target_link_libraries(${name} PRIVATE ${A_LINKS} tessaro_test_main GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE TESSARO_POCL_CACHE_DIR="${CMAKE_BINARY_DIR}/pocl-cache"
                               TESSARO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
                               TESSARO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
    add_test(NAME ${name}
             COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${name}>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name} PROPERTIES LABELS "screenshot;${A_LABEL}" ENVIRONMENT QT_QPA_PLATFORM=xcb)
endfunction()
