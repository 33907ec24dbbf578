# Fails when rooms (the first-level folders of a module, tests/ aside) include
# each other in a circle of any length (A includes B, B includes C, C includes
# A), unless the circle is on the list of known ones; fails too when a known
# circle is gone, so that the list only ever shrinks. An include is an
# "#include" or a Q_MOC_INCLUDE of "<PREFIX>/<Room>/...", or, in a room's QML,
# a use of a type another room declares: a QML file's own name (all of a
# module's QML share one namespace, so the file name is the type's), or a C++
# class marked QML_ELEMENT (or the name QML_NAMED_ELEMENT gives it). A QML file
# uses a type by an object of it ("Name {"), a property of it ("property
# Name", "list<Name>") or its file named in a string ("Name.qml", as a
# Loader's source); a qualified name ("T.Popup") is another module's.
#
#   cmake -DROOT=<module folder> -DPREFIX=<module name> [-DKNOWN=A|B,C|D|E] -P RoomIncludes.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P RoomIncludes.cmake
#
# A known circle is named by its rooms in order, joined by "|": all the rooms
# that reach each other, so a circle that grows is a new one. The second form
# checks the first on a small tree it writes: pairs both ways, through a
# subfolder, through Q_MOC_INCLUDE, through QML alone and through QML one way
# and C++ the other, circles of three and four rooms in C++ and through QML,
# one-way includes and a chain that closes no circle, known circles and stale
# ones.

cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/ScriptVerdict.cmake")

# Adds the edge "<room>><target>" to `edges` in the caller, with the first
# place that makes it for the report.
macro(room_edge room target what)
  if(NOT "${target}" STREQUAL "${room}")
    if(NOT "${room}>${target}" IN_LIST edges)
      list(APPEND edges "${room}>${target}")
    endif()
    if(NOT DEFINED "example_${room}.${target}")
      set("example_${room}.${target}" "${what}")
    endif()
  endif()
endmacro()

# The room of each file, or nothing for a file outside the rooms or in tests/.
function(room_of out file)
  set(${out} "" PARENT_SCOPE)
  if(file MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "tests")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# The QML types each room declares: `qml_type_<Name>` in the caller holds the
# room; `qml_files` lists the QML files.
function(room_qml_types root)
  file(GLOB_RECURSE qml_files RELATIVE "${root}" "${root}/*.qml")
  foreach(file IN LISTS qml_files)
    room_of(room "${file}")
    if(NOT room STREQUAL "")
      get_filename_component(name "${file}" NAME_WE)
      set("qml_type_${name}" "${room}" PARENT_SCOPE)
    endif()
  endforeach()
  file(GLOB_RECURSE headers RELATIVE "${root}" "${root}/*.h" "${root}/*.h.in")
  foreach(file IN LISTS headers)
    room_of(room "${file}")
    if(room STREQUAL "")
      continue()
    endif()
    file(READ "${root}/${file}" text)
    if(NOT text MATCHES "QML_(NAMED_)?ELEMENT")
      continue()
    endif()
    # A class whose body, before its first closing brace, registers it.
    string(REGEX MATCHALL "class[ \t\n]+[A-Za-z0-9_]+[^;{]*{[^}]*QML_(NAMED_)?ELEMENT[ \t]*(\\([ \t]*[A-Za-z0-9_]+)?"
           classes "${text}")
    foreach(class IN LISTS classes)
      if(class MATCHES "QML_NAMED_ELEMENT[ \t]*\\([ \t]*([A-Za-z0-9_]+)$")
        set("qml_type_${CMAKE_MATCH_1}" "${room}" PARENT_SCOPE)
      elseif(class MATCHES "^class[ \t\n]+([A-Za-z0-9_]+)")
        set("qml_type_${CMAKE_MATCH_1}" "${room}" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
  set(qml_files "${qml_files}" PARENT_SCOPE)
endfunction()

# One shortest circle from `first` back to it through `members` (the rooms
# that reach each other), in the caller's `shown` ("A ↔ B", "A → B → C → A")
# and `report` (with the first place that makes each step, and the members
# the circle shown leaves out). Reads the caller's `next_<room>` and examples.
macro(room_circle_report first room_members)
  set(circle_members "${room_members}")
  set(queue "${first}")
  set(visited "${first}")
  set(last "")
  while(NOT "${queue}" STREQUAL "" AND "${last}" STREQUAL "")
    list(POP_FRONT queue at)
    foreach(next IN LISTS "next_${at}")
      if(next STREQUAL "${first}")
        set(last "${at}")
        break()
      endif()
      if(next IN_LIST circle_members AND NOT next IN_LIST visited)
        list(APPEND visited "${next}")
        set("came_from_${next}" "${at}")
        list(APPEND queue "${next}")
      endif()
    endforeach()
  endwhile()
  set(path "${last}")
  while(NOT "${last}" STREQUAL "${first}")
    set(last "${came_from_${last}}")
    list(PREPEND path "${last}")
  endwhile()
  list(LENGTH path length)
  list(APPEND path "${first}")
  set(steps "")
  math(EXPR end "${length} - 1")
  foreach(index RANGE ${end})
    math(EXPR after "${index} + 1")
    list(GET path ${index} from)
    list(GET path ${after} to)
    list(APPEND steps "${example_${from}.${to}}")
  endforeach()
  if(length EQUAL 2)
    list(GET path 0 a)
    list(GET path 1 b)
    set(shown "${a} ↔ ${b}")
    list(JOIN steps " and " said)
  else()
    list(JOIN path " → " shown)
    list(POP_BACK steps final)
    list(JOIN steps ", " said)
    string(APPEND said " and ${final}")
  endif()
  set(report "${shown}: ${said}")
  set(others "${circle_members}")
  list(REMOVE_ITEM others ${path})
  if(NOT "${others}" STREQUAL "")
    list(JOIN others ", " others)
    string(APPEND report " (in the same circle: ${others})")
  endif()
endmacro()

function(room_includes_check root prefix known_text)
  get_filename_component(root "${root}" ABSOLUTE)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp" "${root}/*.h.in" "${root}/*.cpp.in")
  set(edges "")
  room_qml_types("${root}")
  foreach(file IN LISTS qml_files)
    room_of(room "${file}")
    if(room STREQUAL "")
      continue()
    endif()
    file(READ "${root}/${file}" text)
    # Comments name types without using them.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_.])[A-Z][A-Za-z0-9_]*[ \t\n]*{" objects "${text}")
    string(REGEX MATCHALL "(property|list<)[ \t]*[A-Z][A-Za-z0-9_]*" declared "${text}")
    string(REGEX MATCHALL "[\"/][A-Z][A-Za-z0-9_]*\\.qml\"" named "${text}")
    foreach(use IN LISTS objects declared named)
      string(REGEX MATCH "[A-Z][A-Za-z0-9_]*" name "${use}")
      if(DEFINED "qml_type_${name}")
        room_edge("${room}" "${qml_type_${name}}" "${file} uses ${name}")
      endif()
    endforeach()
  endforeach()
  foreach(file IN LISTS files)
    room_of(room "${file}")
    if(room STREQUAL "")
      continue()
    endif()
    file(STRINGS "${root}/${file}" lines
         REGEX "^[ \t]*(#[ \t]*include|Q_MOC_INCLUDE[ \t]*\\()[ \t]*\"${prefix}/[^/\"]+/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "\"${prefix}/([^/\"]+)/[^\"]*\"" header "${line}")
      room_edge("${room}" "${CMAKE_MATCH_1}" "${file} includes ${header}")
    endforeach()
  endforeach()

  # The rooms each room reaches, and from them the circles: the rooms that
  # reach each other, each circle once, named by its rooms in order.
  set(rooms "")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    list(APPEND "next_${from}" "${to}")
    list(APPEND rooms "${from}" "${to}")
  endforeach()
  list(REMOVE_DUPLICATES rooms)
  list(SORT rooms)
  foreach(room IN LISTS rooms)
    set("reach_${room}" "")
    set(queue ${next_${room}})
    while(NOT "${queue}" STREQUAL "")
      list(POP_FRONT queue next)
      if(NOT next IN_LIST "reach_${room}")
        list(APPEND "reach_${room}" "${next}")
        list(APPEND queue ${next_${next}})
      endif()
    endwhile()
  endforeach()
  set(circles "")
  set(placed "")
  foreach(room IN LISTS rooms)
    if(room IN_LIST placed OR NOT room IN_LIST "reach_${room}")
      continue()
    endif()
    set(members "${room}")
    foreach(other IN LISTS "reach_${room}")
      if(NOT other STREQUAL room AND room IN_LIST "reach_${other}")
        list(APPEND members "${other}")
      endif()
    endforeach()
    list(SORT members)
    list(APPEND placed ${members})
    list(JOIN members "|" circle)
    list(APPEND circles "${circle}")
    room_circle_report("${room}" "${members}")
    set("shown_${circle}" "${shown}")
    set("report_${circle}" "${report}")
  endforeach()

  string(REPLACE "," ";" known "${known_text}")
  set(problems "")
  foreach(circle IN LISTS circles)
    if(circle IN_LIST known)
      message(STATUS "known, still to untangle: ${shown_${circle}}")
    else()
      string(APPEND problems "\n  ${report_${circle}}")
    endif()
  endforeach()
  foreach(circle IN LISTS known)
    if(NOT circle IN_LIST circles)
      string(REPLACE "|" " ↔ " shown "${circle}")
      string(APPEND problems "\n  ${shown} no longer include each other in a circle: take it off the known list")
    endif()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Rooms of ${prefix}/ that include each other in a circle (in C++ or through QML types):"
                        "${problems}\n"
                        "A room includes another only downwards; what both need moves down to the lower one, "
                        "to Common/ or, for a QML component, to DesignKit.")
  endif()
  list(LENGTH circles count)
  if(count EQUAL 0)
    message(STATUS "${prefix}/: no rooms include each other in a circle")
  else()
    message(STATUS "${prefix}/: no rooms include each other in a circle but the ${count} known ones")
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
  # Through QML: J and K by their QML files alone; L includes M, whose QML
  # loads L's view by its file; N's QML declares a list of P's C++ type, which
  # QML knows by another name, and P includes N.
  file(WRITE "${work}/App/J/qml/JView.qml" "import QtQuick\nItem {\n    KPanel {}\n}\n")
  file(WRITE "${work}/App/K/qml/KPanel.qml" "import QtQuick\nItem {\n    property JView back\n}\n")
  file(WRITE "${work}/App/L/L.h" "#include \"App/M/M.h\"\n")
  file(WRITE "${work}/App/L/qml/LView.qml" "import QtQuick\nItem {}\n")
  file(WRITE "${work}/App/M/qml/MView.qml" "import QtQuick\nLoader {\n    source: \"LView.qml\"\n}\n")
  file(WRITE "${work}/App/N/qml/NView.qml" "import QtQuick\nItem {\n    property list<PList> lists\n}\n")
  file(WRITE "${work}/App/P/PModel.h"
       "class PRow;\nclass PModel final : public QObject {\n    Q_OBJECT\n    QML_NAMED_ELEMENT(PList)\n};\n")
  file(WRITE "${work}/App/P/P.cpp" "#include \"App/N/N.h\"\n")
  # Not uses: names in comments, a name of another module, a longer file name,
  # a view of the tests; J and K include Q, so a false use would make a pair.
  file(WRITE "${work}/App/J/J.cpp" "#include \"App/Q/Q.h\"\n")
  file(WRITE "${work}/App/K/K.cpp" "#include \"App/Q/Q.h\"\n")
  file(WRITE "${work}/App/Q/qml/QView.qml"
       "import QtQuick.Templates as T\n// JView {\n/* KPanel {\n   JView {} */\nT.KPanel {\n    text: \"XJView.qml\"\n}\n")
  file(WRITE "${work}/App/tests/qml/TView.qml" "JView {}\n")
  file(WRITE "${work}/App/J/qml/JUses.qml" "TView {}\n")

  # Circles of more than two: R, S and T in C++; U's QML uses V's, V
  # includes W, W includes U and loads X's view, which includes U: one
  # circle of four rooms, the shortest through U of three. Z includes Y,
  # which includes R: a chain into a circle, no circle.
  file(WRITE "${work}/App/R/R.h" "#include \"App/S/S.h\"\n")
  file(WRITE "${work}/App/S/S.cpp" "#include \"App/T/T.h\"\n")
  file(WRITE "${work}/App/T/T.cpp" "#include \"App/R/R.h\"\n")
  file(WRITE "${work}/App/U/qml/UView.qml" "import QtQuick\nItem {\n    VPanel {}\n}\n")
  file(WRITE "${work}/App/V/qml/VPanel.qml" "import QtQuick\nItem {}\n")
  file(WRITE "${work}/App/V/V.cpp" "#include \"App/W/W.h\"\n")
  file(WRITE "${work}/App/W/W.h" "#include \"App/U/U.h\"\n")
  file(WRITE "${work}/App/W/qml/WView.qml" "import QtQuick\nLoader {\n    source: \"XView.qml\"\n}\n")
  file(WRITE "${work}/App/X/qml/XView.qml" "import QtQuick\nItem {}\n")
  file(WRITE "${work}/App/X/X.cpp" "#include \"App/U/U.h\"\n")
  file(WRITE "${work}/App/Y/Y.h" "#include \"App/R/R.h\"\n")
  file(WRITE "${work}/App/Z/Z.cpp" "#include \"App/Y/Y.h\"\n")

  # Every circle of the tree; each case leaves some out of the known list or
  # adds some that are not circles.
  set(all_known "A|B,D|E,F|G,J|K,L|M,N|P,R|S|T,U|V|W|X")
  set(cases
      # left out | added | whether it fails | what the report says | what it must not say
      "@@0@no rooms include each other in a circle but the 8 known ones@C ↔|H ↔|tests|↔ Q|Y/|Z/"
      "@@0@known, still to untangle: U → V → W → U@C ↔"
      "J|K@@1@J ↔ K: J/qml/JView.qml uses KPanel and K/qml/KPanel.qml uses JView@L ↔ M:|↔ Q"
      "L|M@@1@L ↔ M: L/L.h includes \"App/M/M.h\" and M/qml/MView.qml uses LView@J ↔ K:|↔ Q"
      "N|P@@1@N ↔ P: N/qml/NView.qml uses PList and P/P.cpp includes \"App/N/N.h\"@L ↔ M:|↔ Q"
      "A|B@@1@A ↔ B: A/A.h includes \"App/B/B.h\" and B/B.cpp includes \"App/A/A.h\"@D ↔ E:|F ↔ G:|C ↔"
      "F|G@@1@F ↔ G: F/Sub/F.cpp includes \"App/G/G.h\"@A ↔ B:|D ↔ E:"
      "D|E@@1@D ↔ E: D/D.h includes \"App/E/E.h\"@A ↔ B:"
      "@C|H@1@C ↔ H no longer include each other@A ↔ B:"
      "R|S|T@@1@R → S → T → R: R/R.h includes \"App/S/S.h\", S/S.cpp includes \"App/T/T.h\" and T/T.cpp includes \"App/R/R.h\"@U → V → W → U:|Y/|Z/|A ↔ B:"
      "U|V|W|X@@1@U → V → W → U: U/qml/UView.qml uses VPanel, V/V.cpp includes \"App/W/W.h\" and W/W.h includes \"App/U/U.h\" (in the same circle: X)@R → S → T → R:|Y/"
      "U|V|W|X@U|V|W@1@U ↔ V ↔ W no longer include each other in a circle@R → S → T → R:")
  foreach(case IN LISTS cases)
    string(REPLACE "@" ";" parts "${case}")
    list(GET parts 0 left_out)
    list(GET parts 1 added)
    list(GET parts 2 fails)
    list(GET parts 3 said)
    list(GET parts 4 unsaid)
    string(REPLACE "," ";" known "${all_known}")
    string(REPLACE "," ";" added "${added}")
    list(REMOVE_ITEM known "${left_out}")
    list(APPEND known ${added})
    list(JOIN known "," known)
    script_verdict("${CMAKE_CURRENT_LIST_FILE}" "known ${known}" "${fails}" "${said}" "${unsaid}"
                   "-DROOT=${work}/App" -DPREFIX=App "-DKNOWN=${known}")
  endforeach()
  message(STATUS "the room check finds every circle of the sample tree and nothing else")
endfunction()

if(SELF_TEST)
  room_includes_self_test("${WORK}")
else()
  room_includes_check("${ROOT}" "${PREFIX}" "${KNOWN}")
endif()
