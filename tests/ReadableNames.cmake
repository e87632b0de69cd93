# Fails when the test program PROGRAM has a parameter value that gtest cannot print: it shows as
# "N-byte object <...>" in the test's name, which ctest takes from the listing. A PrintTo beside the
# parameter's type gives it a name.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${result}")
endif()
string(REGEX MATCHALL "[^\n]*-byte object[^\n]*" unreadable "${listing}")
if(unreadable)
  string(REPLACE ";" "\n" unreadable "${unreadable}")
  message(FATAL_ERROR "parameters without a readable name:\n${unreadable}")
endif()
