# One library per module directory; sources are collected from the directory,
# leaving out its tests/ and qml/ folders and its test doubles (Testing/).

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)

add_library(talvo_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(talvo_pch PUBLIC Qt6::Core Boost::json)
target_precompile_headers(talvo_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

if(TALVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  add_library(talvo_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(talvo_test_pch PUBLIC Qt6::Core Boost::json GTest::gtest GTest::gmock)
  target_include_directories(talvo_test_pch PRIVATE ${CMAKE_SOURCE_DIR})
  target_precompile_headers(talvo_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/test_pch.h)
endif()

function(talvo_use_pch target)
  target_precompile_headers(${target} REUSE_FROM talvo_pch)
endfunction()

# talvo_add_module(<target> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(talvo_add_module target)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests|Testing|qml|tools|bench|main)/")
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  talvo_use_pch(${target})
endfunction()

# talvo_add_testing(<target> DEPS ...): the module's test doubles
# (<Module>/Testing/) as a library of their own, for the tests of this module
# and of the modules above it; DEPS names what the doubles include.
function(talvo_add_testing target)
  if(NOT TALVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/Testing/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Testing/*.h)
  add_library(${target} STATIC ${sources})
  # The doubles may all be headers: moc's unit is then the only object.
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  talvo_use_pch(${target})
endfunction()

# talvo_add_tests(<target> DEPS ...): <Module>/tests/*.cpp as one executable.
function(talvo_add_tests target)
  if(NOT TALVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} talvo_test_main GTest::gtest GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM talvo_test_pch)
  # A hung test fails on its own instead of holding the whole run.
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
