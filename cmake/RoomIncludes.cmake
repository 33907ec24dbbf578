# Fails when two rooms (the first-level folders of a module, tests/ aside)
# include each other, unless the pair is on the list of known ones; fails too
# when a known pair no longer includes each other, so that the list only ever
# shrinks. An include is an "#include" or a Q_MOC_INCLUDE of "<PREFIX>/<Room>/...".
#
#   cmake -DROOT=<module folder> -DPREFIX=<module name> [-DKNOWN=A|B,C|D] -P RoomIncludes.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P RoomIncludes.cmake
#
# The second form checks the first on a small tree it writes: a pair both ways,
# one through a subfolder, one through Q_MOC_INCLUDE, a one-way include, a
# known pair and a stale one.

cmake_minimum_required(VERSION 3.20)

# Pairs are named "A|B" with A before B, so that each is written one way.
function(room_pair_name out a b)
  if(a STRLESS b)
    set(${out} "${a}|${b}" PARENT_SCOPE)
  else()
    set(${out} "${b}|${a}" PARENT_SCOPE)
  endif()
endfunction()

function(room_includes_check root prefix known_text)
  get_filename_component(root "${root}" ABSOLUTE)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
  set(edges "")
  foreach(file IN LISTS files)
    if(NOT file MATCHES "^([^/]+)/")
      continue()
    endif()
    set(room "${CMAKE_MATCH_1}")
    if(room STREQUAL "tests")
      continue()
    endif()
    file(STRINGS "${root}/${file}" lines
         REGEX "^[ \t]*(#[ \t]*include|Q_MOC_INCLUDE[ \t]*\\()[ \t]*\"${prefix}/[^/\"]+/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "\"${prefix}/([^/\"]+)/[^\"]*\"" header "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(target STREQUAL room)
        continue()
      endif()
      set(edge "${room}>${target}")
      if(NOT edge IN_LIST edges)
        list(APPEND edges "${edge}")
      endif()
      # The first file that makes each edge, for the report.
      if(NOT DEFINED "example_${room}.${target}")
        set("example_${room}.${target}" "${file} includes ${header}")
      endif()
    endforeach()
  endforeach()

  set(pairs "")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    if("${to}>${from}" IN_LIST edges)
      room_pair_name(pair "${from}" "${to}")
      if(NOT pair IN_LIST pairs)
        list(APPEND pairs "${pair}")
      endif()
    endif()
  endforeach()
  list(SORT pairs)

  string(REPLACE "," ";" known "${known_text}")
  set(problems "")
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" ends "${pair}")
    list(GET ends 0 a)
    list(GET ends 1 b)
    if(pair IN_LIST known)
      message(STATUS "known, still to untangle: ${a} ↔ ${b}")
    else()
      string(APPEND problems "\n  ${a} ↔ ${b}: ${example_${a}.${b}} and ${example_${b}.${a}}")
    endif()
  endforeach()
  foreach(pair IN LISTS known)
    if(NOT pair IN_LIST pairs)
      string(REPLACE "|" " ↔ " shown "${pair}")
      string(APPEND problems "\n  ${shown} no longer include each other: take the pair off the known list")
    endif()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Rooms of ${prefix}/ that include each other:${problems}\n"
                        "A room includes another only downwards; what both need moves down to the lower one "
                        "or to Common/.")
  endif()
  list(LENGTH pairs count)
  if(count EQUAL 0)
    message(STATUS "${prefix}/: no pair of rooms includes each other")
  else()
    message(STATUS "${prefix}/: no pair of rooms includes each other but the ${count} known ones")
  endif()
endfunction()

function(room_includes_self_test work)
  file(REMOVE_RECURSE "${work}")
  file(WRITE "${work}/App/A/A.h" "#pragma once\n#include \"App/B/B.h\"\n")
  file(WRITE "${work}/App/B/B.cpp" "#include \"App/B/B.h\"\n  #  include \"App/A/A.h\"\n")
  file(WRITE "${work}/App/B/B.h" "#pragma once\n")
  file(WRITE "${work}/App/C/C.cpp" "#include \"App/B/B.h\"\n")
  file(WRITE "${work}/App/D/D.h" "    Q_MOC_INCLUDE(\"App/E/E.h\")\n")
  file(WRITE "${work}/App/E/E.cpp" "#include \"App/D/D.h\"\n")
  file(WRITE "${work}/App/F/Sub/F.cpp" "#include \"App/G/G.h\"\n")
  file(WRITE "${work}/App/G/G.h" "#include \"App/F/Sub/F.h\"\n")
  # Not includes: a comment, a system header of the same name, the tests.
  file(WRITE "${work}/App/H/H.cpp" "// #include \"App/C/C.h\"\n#include <App/C/C.h>\n")
  file(WRITE "${work}/App/C/C.h" "#include \"App/H/H.h\"\n")
  file(WRITE "${work}/App/tests/T.cpp" "#include \"App/A/A.h\"\n")
  file(WRITE "${work}/App/A/T.cpp" "#include \"App/tests/T.h\"\n")

  set(cases
      # known pairs | whether it passes | what the report says | what it must not say
      "D|E,F|G,A|B@0@no pair of rooms includes each other but the 3 known ones@C ↔|H ↔|tests"
      "D|E,F|G@1@A ↔ B: A/A.h includes \"App/B/B.h\" and B/B.cpp includes \"App/A/A.h\"@D ↔ E:|F ↔ G:|C ↔"
      "D|E,A|B@1@F ↔ G: F/Sub/F.cpp includes \"App/G/G.h\"@A ↔ B:|D ↔ E:"
      "A|B,F|G@1@D ↔ E: D/D.h includes \"App/E/E.h\"@A ↔ B:"
      "A|B,D|E,F|G,C|H@1@C ↔ H no longer include each other@A ↔ B:")
  foreach(case IN LISTS cases)
    string(REPLACE "@" ";" parts "${case}")
    list(GET parts 0 known)
    list(GET parts 1 fails)
    list(GET parts 2 said)
    list(GET parts 3 unsaid)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${work}/App" -DPREFIX=App "-DKNOWN=${known}"
                            -P "${CMAKE_CURRENT_LIST_FILE}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")
    if(fails AND result EQUAL 0)
      message(FATAL_ERROR "known ${known}: passed, should fail:\n${output}")
    endif()
    if(NOT fails AND NOT result EQUAL 0)
      message(FATAL_ERROR "known ${known}: failed, should pass:\n${output}")
    endif()
    string(FIND "${flat}" "${said}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "known ${known}: the report lacks '${said}':\n${output}")
    endif()
    string(REPLACE "|" ";" unsaid "${unsaid}")
    foreach(text IN LISTS unsaid)
      string(FIND "${flat}" "${text}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "known ${known}: the report says '${text}':\n${output}")
      endif()
    endforeach()
  endforeach()
  message(STATUS "the room check finds every pair of the sample tree and nothing else")
endfunction()

if(SELF_TEST)
  room_includes_self_test("${WORK}")
else()
  room_includes_check("${ROOT}" "${PREFIX}" "${KNOWN}")
endif()
