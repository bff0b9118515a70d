# One helper for every test program, so that test stanzas are not copied around.
#   vennory_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Every test program gets a QApplication through tests/support and runs on the offscreen
# platform, so font, picture and widget tests need no display.
find_package(GTest REQUIRED)
include(GoogleTest)

set(VENNORY_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "QT_ENABLE_HIGHDPI_SCALING=0"
  "QT_SCALE_FACTOR="
  "QT_FONT_DPI="
  "LC_ALL=C.UTF-8"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
)

function(vennory_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vennory_test_support GTest::gtest GTest::gmock
                                        Qt6::Widgets Qt6::Test)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${VENNORY_TEST_ENV};VENNORY_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}"
               TIMEOUT 300)
endfunction()
