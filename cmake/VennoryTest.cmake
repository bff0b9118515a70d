# One helper for every test program, so that test stanzas are not copied around.
#   vennory_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Every test program gets a QApplication through tests/support and runs on the offscreen
# platform, so font, picture and widget tests need no display.
find_package(GTest REQUIRED)

# The rest of the test environment (sanitizer options, locale, DPI pins, a settings folder
# per test) is set inside the test programs by tests/support/TestMain.cpp, so that ctest, a
# debugger and a plain run of a program see the same.
#
# LONG names the suites whose tests take tens of seconds under the sanitizers: ctest starts
# them first, so that ./test does not end on one long suite while the other core idles (a
# first run has no timings of its own to order by).
#   vennory_add_test(cli_tests LONG SheetCommand SOURCES ... LIBS ...)
function(vennory_add_test name)
  cmake_parse_arguments(T "" "" "LONG;SOURCES;LIBS" ${ARGN})
  # A list on a command line would be split at its semicolons.
  string(REPLACE ";" "," longSuites "${T_LONG}")
  add_executable(${name} ${T_SOURCES})
  # A test file compiles to several times the code of a program file (every TEST and
  # EXPECT expands), so test batches are half as large: a rebuild after touching one test
  # file recompiles eight, not sixteen.
  math(EXPR testBatch "(${VENNORY_UNITY_BATCH} + 1) / 2")
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${testBatch})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vennory_test_support GTest::gtest GTest::gmock
                                        Qt6::Widgets Qt6::Test)
  # The suites are listed when the program links, not when ctest starts: ctest reads the
  # lists one after the other, and some forty programs starting Qt add up.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D NAME=${name} -D OUTPUT=${suites}
            -D LONG_SUITES=${longSuites} -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/VennoryTestSuites.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
