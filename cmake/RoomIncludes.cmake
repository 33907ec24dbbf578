# Fails when two rooms (the first-level folders of a module, tests/ aside)
# include each other, unless the pair is on the list of known ones; fails too
# when a known pair no longer includes each other, so that the list only ever
# shrinks. An include is an "#include" or a Q_MOC_INCLUDE of "<PREFIX>/<Room>/...",
# or, in a room's QML, a use of a type another room declares: a QML file's own
# name (all of a module's QML share one namespace, so the file name is the
# type's), or a C++ class marked QML_ELEMENT (or the name QML_NAMED_ELEMENT
# gives it). A QML file uses a type by an object of it ("Name {"), a property
# of it ("property Name", "list<Name>") or its file named in a string
# ("Name.qml", as a Loader's source); a qualified name ("T.Popup") is another
# module's.
#
#   cmake -DROOT=<module folder> -DPREFIX=<module name> [-DKNOWN=A|B,C|D] -P RoomIncludes.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P RoomIncludes.cmake
#
# The second form checks the first on a small tree it writes: a pair both ways,
# one through a subfolder, one through Q_MOC_INCLUDE, pairs through QML alone
# and through QML one way and C++ the other, a one-way include, a known pair
# and a stale one.

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/ScriptSample.cmake)

# Pairs are named "A|B" with A before B, so that each is written one way.
function(room_pair_name out a b)
  if(a STRLESS b)
    set(${out} "${a}|${b}" PARENT_SCOPE)
  else()
    set(${out} "${b}|${a}" PARENT_SCOPE)
  endif()
endfunction()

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
    message(FATAL_ERROR "Rooms of ${prefix}/ that include each other (in C++ or through QML types):${problems}\n"
                        "A room includes another only downwards; what both need moves down to the lower one, "
                        "to Common/ or, for a QML component, to DesignKit.")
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

  set(cases
      # known pairs | whether it passes | what the report says | what it must not say
      "D|E,F|G,A|B,J|K,L|M,N|P@0@no pair of rooms includes each other but the 6 known ones@C ↔|H ↔|tests|↔ Q"
      "A|B,D|E,F|G,L|M,N|P@1@J ↔ K: J/qml/JView.qml uses KPanel and K/qml/KPanel.qml uses JView@L ↔ M:|↔ Q"
      "A|B,D|E,F|G,J|K,N|P@1@L ↔ M: L/L.h includes \"App/M/M.h\" and M/qml/MView.qml uses LView@J ↔ K:|↔ Q"
      "A|B,D|E,F|G,J|K,L|M@1@N ↔ P: N/qml/NView.qml uses PList and P/P.cpp includes \"App/N/N.h\"@L ↔ M:|↔ Q"
      "D|E,F|G@1@A ↔ B: A/A.h includes \"App/B/B.h\" and B/B.cpp includes \"App/A/A.h\"@D ↔ E:|F ↔ G:|C ↔"
      "D|E,A|B@1@F ↔ G: F/Sub/F.cpp includes \"App/G/G.h\"@A ↔ B:|D ↔ E:"
      "A|B,F|G@1@D ↔ E: D/D.h includes \"App/E/E.h\"@A ↔ B:"
      "A|B,D|E,F|G,J|K,L|M,N|P,C|H@1@C ↔ H no longer include each other@A ↔ B:")
  foreach(case IN LISTS cases)
    string(REPLACE "@" ";" parts "${case}")
    list(GET parts 0 known)
    list(GET parts 1 fails)
    list(GET parts 2 said)
    list(GET parts 3 unsaid)
    string(REPLACE "|" ";" unsaid "${unsaid}")
    script_sample("known ${known}" "${CMAKE_CURRENT_LIST_FILE}" "${fails}" "${said}" "${unsaid}"
                  "-DROOT=${work}/App" -DPREFIX=App "-DKNOWN=${known}")
  endforeach()
  message(STATUS "the room check finds every pair of the sample tree and nothing else")
endfunction()

if(SELF_TEST)
  room_includes_self_test("${WORK}")
else()
  room_includes_check("${ROOT}" "${PREFIX}" "${KNOWN}")
endif()
