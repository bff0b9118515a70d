# One helper for every test program, so that test stanzas are not copied around.
#   vennory_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Every test program gets a QApplication through tests/support and runs on the offscreen
# platform, so font, picture and widget tests need no display.
find_package(GTest REQUIRED)
include(GoogleTest)

# The rest of the test environment (sanitizer options, locale, DPI pins) is set inside
# the test programs by tests/support/TestMain.cpp: gtest_discover_tests flattens a list
# of environment entries, so only a single entry survives here.
#
# LONG marks a program whose tests take tens of seconds under the sanitizers: ctest starts
# them first, so that ./test does not end on one long test while the other core idles (a
# first run has no timings of its own to order by).
function(vennory_add_test name)
  cmake_parse_arguments(T "LONG" "" "SOURCES;LIBS" ${ARGN})
  set(cost 0)
  if(T_LONG)
    set(cost 1000)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vennory_test_support GTest::gtest GTest::gmock
                                        Qt6::Widgets Qt6::Test)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300
               COST ${cost})
endfunction()
