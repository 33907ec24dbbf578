# Fails when a header that moc reads (Q_OBJECT, Q_GADGET, Q_NAMESPACE) has a
# .cpp of its name beside it that does not include its moc output
# ("#include "moc_<Name>.cpp"", at its end). Without it AUTOMOC compiles the
# header's moc output in the target's one moc unit with every other header's,
# and an edit of any one of them compiles all of them again. A header without
# a .cpp of its own (a port, a record) stays in that unit. Tests aside.
#
#   cmake -DROOT=<module folder> -P MocUnits.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P MocUnits.cmake

cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/ScriptVerdict.cmake")

function(moc_units_check root)
  get_filename_component(root "${root}" ABSOLUTE)
  file(GLOB_RECURSE headers RELATIVE "${root}" "${root}/*.h")
  set(missing "")
  set(count 0)
  foreach(header IN LISTS headers)
    if(header MATCHES "(^|/)tests/")
      continue()
    endif()
    file(STRINGS "${root}/${header}" moc_macros REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)([ \t]|$)" LIMIT_COUNT 1)
    string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
    if("${moc_macros}" STREQUAL "" OR NOT EXISTS "${root}/${source}")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    get_filename_component(name "${header}" NAME_WE)
    file(STRINGS "${root}/${source}" includes REGEX "^#include \"moc_${name}\\.cpp\"$" LIMIT_COUNT 1)
    if("${includes}" STREQUAL "")
      string(APPEND missing "\n  ${source} lacks #include \"moc_${name}.cpp\"")
    endif()
  endforeach()
  if(NOT "${missing}" STREQUAL "")
    message(FATAL_ERROR "Headers whose moc output is compiled with every other header's:${missing}\n"
                        "Add the include at the end of the .cpp: an edit of the header then compiles that unit "
                        "alone.")
  endif()
  message(STATUS "${root}: each of the ${count} headers with a .cpp beside it has its moc output compiled there")
endfunction()

function(moc_units_self_test work)
  file(REMOVE_RECURSE "${work}")
  # A has its moc in its .cpp; B's header has none, nor has C (a gadget, no
  # .cpp) nor D (a plain class); T is a test's.
  file(WRITE "${work}/App/A/A.h" "class A : public QObject {\n    Q_OBJECT\n};\n")
  file(WRITE "${work}/App/A/A.cpp" "#include \"App/A/A.h\"\n\n#include \"moc_A.cpp\"\n")
  file(WRITE "${work}/App/C/C.h" "struct C {\n    Q_GADGET\n};\n")
  file(WRITE "${work}/App/D/D.h" "// Q_OBJECT would make it a QObject\nclass D {};\n")
  file(WRITE "${work}/App/D/D.cpp" "#include \"App/D/D.h\"\n")
  file(WRITE "${work}/App/tests/T.h" "class T : public QObject {\n    Q_OBJECT\n};\n")
  file(WRITE "${work}/App/tests/T.cpp" "#include \"T.h\"\n")
  set(cases "0@each of the 1 headers" "1@B/B.cpp lacks #include \"moc_B.cpp\"")
  foreach(case IN LISTS cases)
    string(REPLACE "@" ";" parts "${case}")
    list(GET parts 0 fails)
    list(GET parts 1 said)
    if(fails)
      # B's moc output lands in the target's moc unit: its .cpp names another header's.
      file(WRITE "${work}/App/B/B.h" "class B : public QObject {\n  Q_OBJECT\n};\n")
      file(WRITE "${work}/App/B/B.cpp" "#include \"App/B/B.h\"\n// #include \"moc_B.cpp\"\n#include \"moc_A.cpp\"\n")
    endif()
    script_verdict("${CMAKE_CURRENT_LIST_FILE}" "the moc sample" "${fails}" "${said}" "" "-DROOT=${work}/App")
  endforeach()
  message(STATUS "the moc check finds the header whose moc output is not in its .cpp, and no other")
endfunction()

if(SELF_TEST)
  moc_units_self_test("${WORK}")
else()
  moc_units_check("${ROOT}")
endif()
