# One library per module directory; sources are collected from the directory,
# leaving out its tests/ and qml/ folders and its test doubles (Testing/).

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)

# The headers are named from the source folder (<cmake/pch.h>), so that the
# file CMake writes to include them reads the same in every checkout.
function(talvo_pch_compiles target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(TALVO_PCH_COMPILER_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${TALVO_PCH_COMPILER_LAUNCHER}")
  endif()
endfunction()

add_library(talvo_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(talvo_pch PUBLIC Qt6::Core Boost::json)
target_precompile_headers(talvo_pch PRIVATE <cmake/pch.h>)
talvo_pch_compiles(talvo_pch)

# An optimized build compiles the test programs' own units unoptimized: their
# bodies, fixtures and the test framework's templates took over a third of a
# cold release build at the product's level (and still a quarter more at -O1
# than at -O0), and what the suites must run as it ships is the product's
# code, which keeps its level (talvo_link_product_first below). The
# precompiled header they use is made at the same level, or it would not be
# read.
#
# A tree built once from nothing (.ci/run) may also leave the line tables out
# of those units (TALVO_TEST_UNITS_LINE_TABLES=OFF): a tenth of a sanitized
# test unit's compile time. A sanitizer's report then still names every frame
# by its function, and the product's frames by file and line as well; a
# failed assertion names its own file and line.
option(TALVO_TEST_UNITS_LINE_TABLES "Line tables in the test programs' own units of a Debug build" ON)
function(talvo_test_units_optimization target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  elseif(NOT TALVO_TEST_UNITS_LINE_TABLES)
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

if(TALVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  add_library(talvo_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(talvo_test_pch PUBLIC Qt6::Core Boost::json GTest::gtest GTest::gmock)
  target_precompile_headers(talvo_test_pch PRIVATE <cmake/test_pch.h>)
  talvo_pch_compiles(talvo_test_pch)
  talvo_test_units_optimization(talvo_test_pch)
endif()

function(talvo_use_pch target)
  target_precompile_headers(${target} REUSE_FROM talvo_pch)
endfunction()

# A program that is started often or only linked to be checked (the test
# programs, the benchmarks) is linked at a fixed address: it then has no
# relocations to apply at start, which in a sanitized build are millions and
# dirty a few hundred megabytes of pages per process, and it links in less
# time for the same reason.
function(talvo_link_without_pie target)
  target_link_options(${target} PRIVATE -no-pie)
endfunction()

# The module's settings tables (<Module>/<Room>/<Class>.settings): each made
# into its class by cmake/SettingsCompiler.cmake when CMake configures, and
# again whenever the table, the compiler or its templates change, so that the
# header exists before anything that includes it is compiled and moc reads it
# as any other header of the library. It lands where
# "<Module>/<Room>/<Class>.h" is found, in the generated folder.
function(talvo_add_settings_tables target)
  file(GLOB_RECURSE tables CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.settings)
  list(FILTER tables EXCLUDE REGEX "(^|/)(tests|Testing)/")
  set(compiler ${CMAKE_SOURCE_DIR}/cmake/SettingsCompiler.cmake)
  foreach(table IN LISTS tables)
    get_filename_component(folder ${table} DIRECTORY)
    get_filename_component(class ${table} NAME_WE)
    set(out ${CMAKE_BINARY_DIR}/generated/${folder})
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${CMAKE_SOURCE_DIR}/${table} -DHEADER_PATH=${folder}/${class}.h
                            -DHEADER=${out}/${class}.h -DSOURCE=${out}/${class}.cpp -P ${compiler}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "The settings class ${class} could not be made from ${table} (above)")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${table} ${compiler}
                 ${CMAKE_SOURCE_DIR}/cmake/SettingsClass.h.in ${CMAKE_SOURCE_DIR}/cmake/SettingsClass.cpp.in)
    target_sources(${target} PRIVATE ${out}/${class}.h ${out}/${class}.cpp)
  endforeach()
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
  talvo_add_settings_tables(${target})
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

# Which test programs a build makes. "all": every module's. "shipped": the
# release build's, where the suites run on the code as users get it (optimized,
# linked as it ships): the programs whose module reads outside input (the CRM's
# answers, files on disk, settings) or recovers meetings, and the app's own, as
# marked SHIPPED; their view suites, which read nothing from outside, stay in
# the "all" build.
set(TALVO_TEST_SCOPE "all" CACHE STRING "Which test programs to build: all, or shipped")
set_property(CACHE TALVO_TEST_SCOPE PROPERTY STRINGS all shipped)
if(NOT TALVO_TEST_SCOPE MATCHES "^(all|shipped)$")
  message(FATAL_ERROR "TALVO_TEST_SCOPE is all or shipped, not ${TALVO_TEST_SCOPE}")
endif()

# The test programs in two sets, each a target that builds them and what their
# tests run, and a CTest label on their tests: those that do not link the app's
# library (talvo_module_tests, "modules") and those that do (talvo_app_tests,
# "app"). scripts/test.sh runs each set's release tests while the next part of
# the release build (the app's tests, then the benchmarks) is being built.
if(TALVO_BUILD_TESTS)
  add_custom_target(talvo_module_tests)
  add_custom_target(talvo_app_tests)
endif()

# talvo_add_tests(<target> DEPS ... [LABELS ...] [ALONE <suite> ...]
#                  [TESTS_PER_SHARD <n>] [SHIPPED [WITHOUT_VIEWS]]
#                  [FILES <file> ... | EXCLUDE <file> ...]):
# <Module>/tests/*.cpp as one executable, registered with CTest as shards of
# whole suites, about TESTS_PER_SHARD tests each (cmake/GTestSuites.cmake); the
# suites named ALONE (they start sound servers, buses or child processes, or
# run long) run as a process each. SHIPPED: the program is built in the
# "shipped" scope too; WITHOUT_VIEWS: there without the test files that load
# views through the view harness. FILES (names inside tests/) makes the
# program of those files alone, EXCLUDE of all the others: a module's tests
# may then be two programs, so that the files that need another program
# built first (the app they start) do not hold up the rest.
set(TALVO_TESTS_PER_SHARD 60 CACHE STRING "About how many GoogleTest tests one CTest test runs")
function(talvo_add_tests target)
  if(NOT TALVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "SHIPPED;WITHOUT_VIEWS" "TESTS_PER_SHARD" "DEPS;LABELS;ALONE;FILES;EXCLUDE" ${ARGN})
  if(ARG_FILES AND ARG_EXCLUDE)
    message(FATAL_ERROR "talvo_add_tests(${target}): FILES or EXCLUDE, not both")
  endif()
  set(shipped_scope FALSE)
  if(TALVO_TEST_SCOPE STREQUAL "shipped")
    if(NOT ARG_SHIPPED)
      return()
    endif()
    set(shipped_scope TRUE)
  endif()
  if(NOT ARG_TESTS_PER_SHARD)
    set(ARG_TESTS_PER_SHARD ${TALVO_TESTS_PER_SHARD})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(ARG_FILES OR ARG_EXCLUDE)
    set(named ${ARG_FILES} ${ARG_EXCLUDE})
    list(TRANSFORM named PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/)
    foreach(file IN LISTS named)
      if(NOT file IN_LIST sources)
        message(FATAL_ERROR "talvo_add_tests(${target}): ${file} is not among the module's tests")
      endif()
    endforeach()
    if(ARG_FILES)
      # The headers stay listed for the editors; only the named units are compiled.
      list(FILTER sources INCLUDE REGEX "\\.h$")
      list(APPEND sources ${named})
    else()
      list(REMOVE_ITEM sources ${named})
    endif()
  endif()
  set(left_out FALSE)
  if(shipped_scope AND ARG_WITHOUT_VIEWS)
    foreach(file IN LISTS sources)
      # Read again when the file changes: it may start or stop loading views.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
      file(STRINGS ${file} loads_views REGEX "#include \"TestSupport/ViewHarness.h\"" LIMIT_COUNT 1)
      if(loads_views)
        list(REMOVE_ITEM sources ${file})
        set(left_out TRUE)
      endif()
    endforeach()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} talvo_test_main GTest::gtest GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM talvo_test_pch)
  talvo_test_units_optimization(${target})
  set_property(GLOBAL APPEND PROPERTY TALVO_TEST_PROGRAMS ${target})
  # A test program is started once per shard.
  talvo_link_without_pie(${target})
  set(labels ${ARG_LABELS})
  if(talvo_desk IN_LIST ARG_DEPS)
    list(APPEND labels app)
    add_dependencies(talvo_app_tests ${target})
  else()
    list(APPEND labels modules)
    add_dependencies(talvo_module_tests ${target})
  endif()
  # Its other tests (talvo_check_test_programs) carry the same labels.
  set_target_properties(${target} PROPERTIES TALVO_TEST_LABELS "${labels}")
  set(properties "ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==] TIMEOUT 600")
  if(labels)
    string(APPEND properties " LABELS [==[${labels}]==]")
  endif()
  # A program built without some of its files may lack a suite named ALONE.
  set(alone_may_be_absent "")
  if(left_out)
    set(alone_may_be_absent ALONE_MAY_BE_ABSENT)
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
       "include([==[${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
talvo_add_gtest_suites([==[$<TARGET_FILE:${target}>]==] ${target} ${alone_may_be_absent}
  CMAKE [==[${CMAKE_COMMAND}]==]
  TESTS_PER_SHARD ${ARG_TESTS_PER_SHARD}
  ALONE ${ARG_ALONE}
  PROPERTIES ${properties})
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# The static libraries <target> links, directly or through other targets of
# this project (imported ones are not followed), in the order first met.
function(talvo_static_libraries_of target out)
  set(seen "")
  set(queue ${target})
  set(found "")
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET "${link}" OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(type ${link} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND found ${link})
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# talvo_link_product_first(<app>), once every target exists: in an optimized
# build, each test program loads the static libraries <app> is made of whole,
# ahead of its own objects. An inline or template function that a test unit
# and the product both compile is one COMDAT group, and GNU ld keeps the copy
# it meets first; in the usual order (the program's objects, then its
# libraries) that would be the test unit's, at the test units' level, in every
# call of the program, the product's own included. Loaded first, the
# product's copies are the ones kept, as they are in the app.
function(talvo_link_product_first app)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR NOT TARGET ${app})
    return()
  endif()
  talvo_static_libraries_of(${app} shipped)
  get_property(programs GLOBAL PROPERTY TALVO_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    talvo_static_libraries_of(${program} libraries)
    set(first "")
    foreach(library IN LISTS libraries)
      if(library IN_LIST shipped)
        list(APPEND first "$<TARGET_FILE:${library}>")
      endif()
    endforeach()
    if(first)
      list(JOIN first " " joined)
      target_link_options(${program} PRIVATE "SHELL:-Wl,--whole-archive ${joined} -Wl,--no-whole-archive")
      add_test(NAME ProductCopies.${program}
               COMMAND ${CMAKE_SOURCE_DIR}/TestSupport/tools/product-copies-check.sh
                       $<TARGET_FILE:${program}> ${first} -- $<TARGET_OBJECTS:${program}>)
      talvo_label_like_program(ProductCopies.${program} ${program})
    endif()
  endforeach()
endfunction()

# talvo_label_like_program(<test> <program>): the test carries the labels of
# the test program it reads.
function(talvo_label_like_program test program)
  get_target_property(labels ${program} TALVO_TEST_LABELS)
  if(labels)
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# talvo_check_unwind_tables(<target>): a test that every function of the
# linked program can be found by the unwinder (see the linker's choice in the
# top CMakeLists.txt). Tests of the build only.
function(talvo_check_unwind_tables target)
  if(TARGET talvo_unwind_table_check)
    add_test(NAME UnwindTables.${target} COMMAND talvo_unwind_table_check $<TARGET_FILE:${target}>)
  endif()
endfunction()

# talvo_check_test_programs(), once every target exists: the unwind check of
# every test program, those made before the check itself among them (Support's).
function(talvo_check_test_programs)
  get_property(programs GLOBAL PROPERTY TALVO_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    talvo_check_unwind_tables(${program})
    if(TARGET talvo_unwind_table_check)
      talvo_label_like_program(UnwindTables.${program} ${program})
    endif()
  endforeach()
  if(TARGET talvo_unwind_table_check)
    add_dependencies(talvo_module_tests talvo_unwind_table_check)
    add_dependencies(talvo_app_tests talvo_unwind_table_check)
  endif()
endfunction()

# talvo_soname(<variable> <library> <link libraries>): the SONAME of the shared
# lib<library> among the files pkg-config named, for the libraries the app opens
# at run time rather than links.
function(talvo_soname variable library link_libraries)
  set(found "")
  foreach(candidate IN LISTS link_libraries)
    get_filename_component(name ${candidate} NAME)
    if(name MATCHES "^lib${library}\\.so")
      set(found ${candidate})
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "pkg-config names no shared library for lib${library}: ${link_libraries}")
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${found} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed OR NOT headers MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "No SONAME in ${found} (${CMAKE_OBJDUMP} -p: ${failed})")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# talvo_moc_reads_target_includes(): every target under the current folder
# runs moc through cmake/moc-target-includes.sh.in, which leaves out the
# compiler's own include folders. Called once, after every target is made.
function(talvo_moc_reads_target_includes)
  get_target_property(real Qt6::moc LOCATION)
  if(NOT real)
    return()
  endif()
  # The wrapper quotes moc's path and each folder for the shell; a path the
  # quotes cannot hold leaves moc as it is.
  foreach(path IN LISTS real CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    foreach(character "'" "\"" "$" "`" "\\")
      string(FIND "${path}" "${character}" at)
      if(at GREATER -1)
        return()
      endif()
    endforeach()
  endforeach()
  set(patterns "")
  foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND patterns "\"-I${folder}\"")
  endforeach()
  if(NOT patterns)
    return()
  endif()
  set(TALVO_MOC_REAL ${real})
  list(JOIN patterns "|" TALVO_MOC_LEFT_OUT)
  set(wrapper ${CMAKE_BINARY_DIR}/tools/moc-target-includes)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-target-includes.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endforeach()
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
  endwhile()
endfunction()

# talvo_qmlcache_if_changed(<target>): before qt_add_qml_module, compiles the
# target's QML through cmake/qmlcachegen-if-changed.sh.in, which keeps an
# unchanged output as it was. A new Q_PROPERTY changes the module's type
# description and so reruns every view's qmlcachegen, but only the units of the
# views whose compiled code changed are compiled and linked again.
function(talvo_qmlcache_if_changed target)
  get_target_property(real Qt6::qmlcachegen IMPORTED_LOCATION)
  if(NOT real)
    get_target_property(real Qt6::qmlcachegen IMPORTED_LOCATION_NONE)
  endif()
  if(NOT real)
    return()
  endif()
  set(TALVO_QMLCACHEGEN_REAL ${real})
  set(wrapper ${CMAKE_BINARY_DIR}/tools/qmlcachegen-if-changed)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/qmlcachegen-if-changed.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_EXECUTABLE ${wrapper})
endfunction()
