# Read by CTest before it runs: registers the GoogleTest suites of a test
# executable as a few shards, each one process that runs a run of whole
# suites in their declared order (`--gtest_filter=A.*:B.*:...`), named
# `<target>/<n>`. Suites named ALONE keep a process of their own, registered
# under the suite's name.
#
# Why shards: under the sanitizers every test process spends about a
# CPU-second before its first test and after its last (relocating and faulting
# in a binary of several hundred megabytes, then scanning its globals for
# leaks), more than most suites' tests cost; a process per suite made that the
# larger half of the test run. Suites stay whole, so a suite's fixture is set up
# once, and a shard holds about TESTS_PER_SHARD tests, so that CTest's -j still
# spreads the work. A suite that starts sound servers, buses or child
# processes, or that runs long, is named ALONE in its module's CMakeLists.txt:
# it cannot disturb the suites after it, and a hang fails it on its own
# time-out.
#
# ALONE_MAY_BE_ABSENT: the program was built without some of its files (the
# release build's), so a suite named ALONE may be missing from it.
#
# The suite list is cached beside the binary and read again only when the
# binary is newer.

# CTest reads this with the policies of no project: IN_LIST needs the newer ones.
cmake_policy(VERSION 3.25)

function(talvo_add_gtest_suites binary target)
  cmake_parse_arguments(ARG "ALONE_MAY_BE_ABSENT" "TESTS_PER_SHARD;CMAKE" "ALONE;PROPERTIES" ${ARGN})
  if(NOT EXISTS "${binary}")
    add_test("${target}_NOT_BUILT" "${binary}")
    return()
  endif()
  set(cache "${binary}.suite-sizes")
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
    # Entries "<suite>=<tests that run>": suite lines start in the first
    # column and end with "." (typed suites carry a "# TypeParam = ..." comment
    # after it); test lines are indented. Disabled tests do not run.
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
        if(suite)
          list(APPEND suites "${suite}=${count}")
        endif()
        set(suite "${CMAKE_MATCH_1}")
        set(count 0)
        if(suite MATCHES "(^|/)DISABLED_")
          set(disabled_suite TRUE)
        else()
          set(disabled_suite FALSE)
        endif()
      elseif(suite AND line MATCHES "^  ([^ ]+)" AND NOT disabled_suite)
        if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
          math(EXPR count "${count} + 1")
        endif()
      endif()
    endforeach()
    if(suite)
      list(APPEND suites "${suite}=${count}")
    endif()
    file(WRITE "${cache}" "${suites}")
  endif()
  file(READ "${cache}" suites)

  # The suites alone first; then the others, with the number of tests that run.
  set(shared "")
  set(shared_tests 0)
  set(found_alone "")
  foreach(entry IN LISTS suites)
    string(REGEX MATCH "^(.*)=([0-9]+)$" unused "${entry}")
    set(suite "${CMAKE_MATCH_1}")
    set(count "${CMAKE_MATCH_2}")
    if(count EQUAL 0)
      # Only disabled tests: the children that other tests start, nothing to run here.
      continue()
    endif()
    if(suite IN_LIST ARG_ALONE)
      add_test("${suite}" "${binary}" "--gtest_filter=${suite}.*")
      set_tests_properties("${suite}" PROPERTIES ${ARG_PROPERTIES})
      list(APPEND found_alone "${suite}")
    else()
      list(APPEND shared "${suite}=${count}")
      math(EXPR shared_tests "${shared_tests} + ${count}")
    endif()
  endforeach()
  foreach(suite IN LISTS ARG_ALONE)
    if(NOT suite IN_LIST found_alone AND NOT ARG_ALONE_MAY_BE_ABSENT)
      # A suite named alone that the binary does not have (renamed, removed):
      # the list in the module's CMakeLists.txt is out of date.
      add_test("${target}_ALONE_${suite}_NOT_FOUND" "${ARG_CMAKE}" -E echo
               "${target} has no suite ${suite}, named ALONE in its module's CMakeLists.txt")
      set_tests_properties("${target}_ALONE_${suite}_NOT_FOUND" PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()
  if(shared_tests EQUAL 0)
    return()
  endif()

  # Consecutive suites, cut where the running count of tests passes each
  # shard's share, so the shards hold about the same number of tests.
  math(EXPR shards "(${shared_tests} + ${ARG_TESTS_PER_SHARD} - 1) / ${ARG_TESTS_PER_SHARD}")
  set(index 1)
  set(taken 0)
  set(filter "")
  foreach(entry IN LISTS shared)
    string(REGEX MATCH "^(.*)=([0-9]+)$" unused "${entry}")
    if(filter)
      string(APPEND filter ":")
    endif()
    string(APPEND filter "${CMAKE_MATCH_1}.*")
    math(EXPR taken "${taken} + ${CMAKE_MATCH_2}")
    math(EXPR share "(${shared_tests} * ${index} + ${shards} - 1) / ${shards}")
    if(taken GREATER_EQUAL share)
      add_test("${target}/${index}" "${binary}" "--gtest_filter=${filter}")
      set_tests_properties("${target}/${index}" PROPERTIES ${ARG_PROPERTIES})
      math(EXPR index "${index} + 1")
      set(filter "")
    endif()
  endforeach()
endfunction()
