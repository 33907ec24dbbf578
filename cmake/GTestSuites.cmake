# Read by CTest before it runs: registers one test per GoogleTest suite of a
# test executable, run as `<binary> --gtest_filter=<Suite>.*`. A process per
# suite rather than per test: under the sanitizers a test process costs more
# than a second of start-up and leak scan before the first test runs, which
# per test cost more than the tests themselves. Tests of one suite share a
# process and run in their declared order; suites stay apart.
#
# The suite list is cached beside the binary and read again only when the
# binary is newer.

function(talvo_add_gtest_suites binary target)
  set(properties ${ARGN})
  if(NOT EXISTS "${binary}")
    add_test("${target}_NOT_BUILT" "${binary}")
    return()
  endif()
  set(cache "${binary}.suites")
  if(NOT EXISTS "${cache}" OR "${binary}" IS_NEWER_THAN "${cache}")
    execute_process(COMMAND "${binary}" --gtest_list_tests
                    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120
                    ERROR_QUIET)
    if(NOT status EQUAL 0)
      # A binary that cannot even list its tests fails as a test of its own.
      add_test("${target}_LISTING" "${binary}" --gtest_list_tests)
      return()
    endif()
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    foreach(line IN LISTS lines)
      # Suite lines start in the first column and end with "."; typed suites
      # carry a "# TypeParam = ..." comment after it.
      if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
        list(APPEND suites "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    file(WRITE "${cache}" "${suites}")
  endif()
  file(READ "${cache}" suites)
  foreach(suite IN LISTS suites)
    add_test("${suite}" "${binary}" "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES ${properties})
  endforeach()
endfunction()
