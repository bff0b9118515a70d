# Run after a test program links (cmake -P): lists its GoogleTest suites and writes the ctest
# file that adds one test per suite. A process per test spent more time starting Qt and the
# sanitizers than testing (~0.2 s each, ~700 tests); a process per suite keeps ctest's
# parallel runs and its list of what failed.
#   -D PROGRAM=<test program> -D NAME=<its target> -D OUTPUT=<file to write>
#   -D LONG_SUITES=<suites ctest starts first, comma-separated> -D WORKDIR=<folder the tests run in>
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${NAME} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE "," ";" longSuites "${LONG_SUITES}")
set(script "")
foreach(line IN LISTS lines)
  # A suite line has no indent; a parameterised one ends in a comment naming its type.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite ${CMAKE_MATCH_1})
    set(test "${NAME}.${suite}")
    set(cost 0)
    if(suite IN_LIST longSuites)
      set(cost 1000)
    endif()
    string(APPEND script
      "add_test([==[${test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300 COST ${cost})\n")
  endif()
endforeach()
foreach(long IN LISTS longSuites)
  if(NOT script MATCHES "--gtest_filter=${long}\\.")
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "${NAME} has no suite ${long}, which its LONG names")
  endif()
endforeach()
if(script STREQUAL "")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${NAME} lists no tests")
endif()
file(WRITE ${OUTPUT} "${script}")
