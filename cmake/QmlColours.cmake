# Fails when a view names a colour of its own instead of drawing it through
# the palette (AppPalette or DS, DesignKit/Palette.h and DS.h): a Qt.rgba (or
# another of QML's colour makers), a hex colour ("#4560EC", or two given to
# AppPalette.dynamic) or a colour's name ("white"). "transparent" is no colour
# and may stay. Every QML file of the tree counts, DesignKit's own components
# too; the views of the tests do not. Comments may name colours.
#
#   cmake -DROOT=<source root> -P QmlColours.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P QmlColours.cmake
#
# The second form checks the first on a small tree it writes: each kind of
# colour in a view, in a component and after a comment on the same line, and
# what must pass: comments, "transparent", the palette, names inside longer
# words and a view of the tests.

cmake_minimum_required(VERSION 3.20)

include("${CMAKE_CURRENT_LIST_DIR}/ScriptVerdict.cmake")

# QML's own colour makers, and the palette's maker of an unnamed colour from two hex values.
set(colour_makers "(Qt\\.(rgba|hsla|hsva|lighter|darker|tint|color)|AppPalette\\.dynamic)[ \t]*\\(")
set(hex_colour "[\"']#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]+[\"']")
set(named_colour "[\"'](white|black|red|green|blue|yellow|orange|purple|pink|gray|grey|cyan|magenta|navy|silver)[\"']")

# The lines of `file` that name a colour, as "<file>:<line>: <text>", into `out`.
function(qml_colour_lines out root file)
  file(READ "${root}/${file}" text)
  # One list entry per line: the characters a CMake list gives a meaning stand in for themselves.
  string(REPLACE "\\" "<bs>" text "${text}")
  string(REPLACE ";" "<semi>" text "${text}")
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  set(number 0)
  set(in_comment OFF)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(code "")
    set(rest "${line}")
    # What is left of the line outside comments: line comments end it, block
    # comments may span lines.
    while(NOT rest STREQUAL "")
      if(in_comment)
        string(FIND "${rest}" "*/" end)
        if(end EQUAL -1)
          set(rest "")
        else()
          math(EXPR end "${end} + 2")
          string(SUBSTRING "${rest}" ${end} -1 rest)
          set(in_comment OFF)
        endif()
        continue()
      endif()
      string(FIND "${rest}" "//" slash)
      string(FIND "${rest}" "/*" block)
      if(slash GREATER -1 AND (block EQUAL -1 OR slash LESS block))
        string(SUBSTRING "${rest}" 0 ${slash} before)
        string(APPEND code "${before}")
        set(rest "")
      elseif(block GREATER -1)
        string(SUBSTRING "${rest}" 0 ${block} before)
        string(APPEND code "${before} ")
        math(EXPR block "${block} + 2")
        string(SUBSTRING "${rest}" ${block} -1 rest)
        set(in_comment ON)
      else()
        string(APPEND code "${rest}")
        set(rest "")
      endif()
    endwhile()
    if(code MATCHES "${colour_makers}" OR code MATCHES "${hex_colour}" OR code MATCHES "${named_colour}")
      string(STRIP "${line}" shown)
      string(REPLACE "<semi>" ";" shown "${shown}")
      string(REPLACE "<lb>" "[" shown "${shown}")
      string(REPLACE "<rb>" "]" shown "${shown}")
      string(REPLACE "<bs>" "\\" shown "${shown}")
      list(APPEND found "${file}:${number}: ${shown}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(qml_colours_check root)
  get_filename_component(root "${root}" ABSOLUTE)
  # The build folders hold copies of the views.
  file(GLOB modules LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
  list(FILTER modules EXCLUDE REGEX "^(build|\\.)")
  set(files "")
  foreach(module IN LISTS modules)
    if(IS_DIRECTORY "${root}/${module}")
      file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${module}/*.qml")
      list(APPEND files ${found})
    endif()
  endforeach()
  set(offenders "")
  set(count 0)
  foreach(file IN LISTS files)
    if(file MATCHES "(^|/)tests/")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    qml_colour_lines(found "${root}" "${file}")
    list(APPEND offenders ${found})
  endforeach()
  if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "QML that names a colour of its own:\n  ${text}\n"
                        "A view draws its colours through AppPalette or DS (DesignKit/Palette.h, DS.h); a colour "
                        "the palette lacks is added there once, with its light and dark value.")
  endif()
  message(STATUS "${count} QML files draw every colour through the palette")
endfunction()

function(qml_colours_self_test work)
  file(REMOVE_RECURSE "${work}")
  string(CONCAT good "import QtQuick\nimport DesignKit\n\n// Qt.rgba(1, 1, 1, 0.5) and \"#FFFFFF\" in a comment\n"
           "/* \"white\" over\n   two lines, Qt.darker(x) */\nRectangle {\n"
           "    color: ViewAppearance.palette.color(AppPalette.nightInk) // not \"white\"\n"
           "    border.color: \"transparent\"\n    property string word: \"whiteboard\"\n"
           "    property var list: [1, 2]; property string path: \"a\\\\b\"\n}\n")
  file(WRITE "${work}/App/Good/qml/GoodView.qml" "${good}")
  file(WRITE "${work}/App/tests/qml/TestScene.qml" "import QtQuick\nRectangle {\n    color: Qt.rgba(0, 0, 0, 1)\n}\n")
  file(WRITE "${work}/Kit/qml/KitButton.qml" "${good}")

  set(cases
      # file | its text | whether it fails | what the report must say
      "App/Room/qml/RgbaView.qml@import QtQuick\nRectangle {\n    color: Qt.rgba(1, 1, 1, 0.07)\n}\n@1@App/Room/qml/RgbaView.qml:3: color: Qt.rgba(1, 1, 1, 0.07)"
      "App/Room/qml/HexView.qml@import QtQuick\nItem {\n\n    readonly property color blue: \"#4560EC\"\n}\n@1@App/Room/qml/HexView.qml:4: readonly property color blue: \"#4560EC\""
      "App/Room/qml/NamedView.qml@import QtQuick\nText {\n    color: on ? 'white' : ink\n}\n@1@App/Room/qml/NamedView.qml:3: color: on ? 'white' : ink"
      "Kit/qml/KitBand.qml@import QtQuick\nGradientStop {\n    color: Qt.hsla(0, 0, 1, 0)\n}\n@1@Kit/qml/KitBand.qml:3: color: Qt.hsla(0, 0, 1, 0)"
      "App/Room/qml/DynamicView.qml@import QtQuick\nText {\n    color: ViewAppearance.palette.color(AppPalette.dynamic(0x4560EC, 0x6B8AFA))\n}\n@1@App/Room/qml/DynamicView.qml:3: color: ViewAppearance.palette.color(AppPalette.dynamic(0x4560EC, 0x6B8AFA))"
      "App/Room/qml/AfterComment.qml@import QtQuick\n/* a note */ Rectangle { color: Qt.lighter(base) }\n@1@App/Room/qml/AfterComment.qml:2: /* a note */ Rectangle { color: Qt.lighter(base) }"
      "App/Room/qml/Clean.qml@import QtQuick\nItem {}\n@0@3 QML files draw every colour through the palette")
  foreach(case IN LISTS cases)
    string(REPLACE "@" ";" parts "${case}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    list(GET parts 2 fails)
    list(GET parts 3 said)
    file(REMOVE_RECURSE "${work}/App/Room" "${work}/Kit/qml/KitBand.qml")
    file(WRITE "${work}/${path}" "${text}")
    script_verdict("${CMAKE_CURRENT_LIST_FILE}" "${path}" "${fails}" "${said}"
                   "GoodView.qml|KitButton.qml|TestScene.qml" "-DROOT=${work}")
  endforeach()
  message(STATUS "the colour check finds every colour of the sample tree and nothing else")
endfunction()

if(SELF_TEST)
  qml_colours_self_test("${WORK}")
else()
  qml_colours_check("${ROOT}")
endif()
