# Fails on a signal of the product that nothing in the product listens to:
# declared in a class's signals section, not the NOTIFY signal of a property
# (a binding may follow that), and named nowhere in the product's sources but
# where it is declared and emitted: no "&Class::name" (a connect, an awaited
# signal, a list of signals followed), no "on<Name>" handler in QML. The
# tests' own folders (tests/, Testing/, TestSupport/) do not count: a signal
# only a test hears is heard by nobody. Fails too when a signal on the list
# of known ones is heard after all, so that the list only ever shrinks.
#
#   cmake -DROOT=<source folder> -DMODULES=A,B [-DKNOWN=Class::signal,...] -P UnheardSignals.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P UnheardSignals.cmake
#
# A name is matched without its class, so that a signal named like another
# class's member that is used passes: the check finds the signals nobody
# names, not every one nobody hears.

cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/ScriptVerdict.cmake")

function(unheard_signals_check root modules_text known_text)
  get_filename_component(root "${root}" ABSOLUTE)
  string(REPLACE "," ";" modules "${modules_text}")
  set(files "")
  foreach(module IN LISTS modules)
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${module}/*.h" "${root}/${module}/*.cpp"
         "${root}/${module}/*.qml")
    list(APPEND files ${found})
  endforeach()
  list(FILTER files EXCLUDE REGEX "(^|/)(tests|Testing|bench)/")

  set(declared "")
  set(notified "")
  set(named "")
  foreach(file IN LISTS files)
    file(READ "${root}/${file}" text)
    # A comment names nothing, nor does an emission.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "(^|[^A-Za-z0-9_])(Q_EMIT|emit)[ \t][^\n]*" "\\1" text "${text}")
    string(REGEX MATCHALL "::[A-Za-z_][A-Za-z0-9_]*" qualified "${text}")
    list(APPEND named ${qualified})
    if(file MATCHES "\\.qml$")
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_.])on[A-Z][A-Za-z0-9_]*" handlers "${text}")
      foreach(handler IN LISTS handlers)
        string(REGEX REPLACE "^.*on([A-Z])" "\\1" handler "${handler}")
        string(SUBSTRING "${handler}" 0 1 first)
        string(TOLOWER "${first}" first)
        string(SUBSTRING "${handler}" 1 -1 rest)
        list(APPEND named "::${first}${rest}")
      endforeach()
    endif()
    if(NOT file MATCHES "\\.h$" OR NOT text MATCHES "(Q_SIGNALS|signals)[ \t]*:")
      continue()
    endif()
    string(REGEX MATCHALL "NOTIFY[ \t\n]+[A-Za-z0-9_]+" notifies "${text}")
    foreach(notify IN LISTS notifies)
      string(REGEX REPLACE "^NOTIFY[ \t\n]+" "" notify "${notify}")
      list(APPEND notified "${notify}")
    endforeach()
    file(STRINGS "${root}/${file}" lines)
    set(class "")
    set(candidate "")
    set(in_signals FALSE)
    foreach(line IN LISTS lines)
      # The class a signals section belongs to is the last one that said Q_OBJECT.
      if(line MATCHES "^[ \t]*(class|struct)[ \t]+(final[ \t]+)?([A-Za-z0-9_]+)")
        set(candidate "${CMAKE_MATCH_3}")
      endif()
      if(line MATCHES "^[ \t]*Q_OBJECT")
        set(class "${candidate}")
      endif()
      if(line MATCHES "^[ \t]*(Q_SIGNALS|signals)[ \t]*:")
        set(in_signals TRUE)
      elseif(line MATCHES "^[ \t]*(public|private|protected)([ \t]+[A-Za-z_]+)?[ \t]*:" OR line MATCHES "^};")
        set(in_signals FALSE)
      elseif(in_signals AND line MATCHES "void[ \t]+([A-Za-z0-9_]+)[ \t]*\\(")
        list(APPEND declared "${class}::${CMAKE_MATCH_1}@${file}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES named)

  string(REPLACE "," ";" known "${known_text}")
  set(unheard "")
  set(problems "")
  foreach(entry IN LISTS declared)
    string(REPLACE "@" ";" parts "${entry}")
    list(GET parts 0 signal)
    list(GET parts 1 file)
    string(REGEX REPLACE "^.*::" "" name "${signal}")
    if(name IN_LIST notified OR "::${name}" IN_LIST named)
      continue()
    endif()
    list(APPEND unheard "${signal}")
    if(signal IN_LIST known)
      message(STATUS "known, still unheard: ${signal}")
    else()
      string(APPEND problems "\n  ${signal} (${file}): emitted, and nothing listens to it")
    endif()
  endforeach()
  foreach(signal IN LISTS known)
    if(NOT signal IN_LIST unheard)
      string(APPEND problems "\n  ${signal} is heard now, or gone: take it off the known list")
    endif()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Signals of the product that nothing in it listens to (tests aside):${problems}\n"
                        "Connect it where something must follow it, or remove it.")
  endif()
  list(LENGTH declared count)
  list(LENGTH known known_count)
  message(STATUS "every signal of the product is heard (${count} signals, ${known_count} known exceptions)")
endfunction()

function(unheard_signals_self_test work)
  file(REMOVE_RECURSE "${work}")
  # Heard: by a connect, by a QML handler, by a list of signals followed, as
  # a property's NOTIFY. Not: emitted only, heard by a test only, named in
  # a comment, emitted through a pointer.
  file(WRITE "${work}/App/A/A.h"
       "class Helper {};\nclass A final : public QObject {\n    Q_OBJECT\n"
       "    Q_PROPERTY(int level READ level NOTIFY levelChanged)\n"
       "public:\n    class Inner : public std::exception {};\n\nsignals:\n    void fired();\n"
       "    void levelChanged();\n    // Said to QML.\n    void pinged(int times);\n    void followed();\n"
       "    void lonely();\n    void testedOnly();\n    void commented();\n    void gone();\n\nprivate:\n"
       "    void notASignal();\n};\n")
  file(WRITE "${work}/App/A/A.cpp"
       "void A::notASignal() { Q_EMIT lonely(); emit testedOnly(); Q_EMIT self->gone(); }\n")
  file(WRITE "${work}/App/B/B.cpp"
       "B::B(A& a) {\n    connect(&a, &A::fired, this, [] {});\n"
       "    for (auto change : {&A::followed}) connect(&a, change, this, &B::update);\n"
       "    // &A::commented is only a comment... and the name of no member here\n}\n")
  file(WRITE "${work}/App/B/qml/BView.qml" "Item {\n    Connections {\n        onPinged: count += 1\n    }\n}\n")
  file(WRITE "${work}/App/tests/ATests.cpp" "connect(&a, &A::testedOnly, [] {});\n")

  set(cases
      # known | whether it fails | what the report says | what it must not say
      "@1@A::lonely (App/A/A.h): emitted, and nothing listens to it@A::fired|A::levelChanged|A::pinged|A::followed|Inner::"
      "@1@A::testedOnly (App/A/A.h)@A::fired"
      "@1@A::commented (App/A/A.h)@A::fired"
      "@1@A::gone (App/A/A.h)@A::fired"
      "A::lonely,A::testedOnly,A::commented,A::gone@0@every signal of the product is heard (8 signals, 4 known exceptions)@A::fired"
      "A::lonely,A::testedOnly,A::commented,A::gone,A::fired@1@A::fired is heard now, or gone@A::lonely (")
  foreach(case IN LISTS cases)
    string(REPLACE "@" ";" parts "${case}")
    list(GET parts 0 known)
    list(GET parts 1 fails)
    list(GET parts 2 said)
    list(GET parts 3 unsaid)
    script_verdict("${CMAKE_CURRENT_LIST_FILE}" "known ${known}" "${fails}" "${said}" "${unsaid}" "-DROOT=${work}"
                   "-DMODULES=App" "-DKNOWN=${known}")
  endforeach()
  message(STATUS "the signal check finds the signals nothing hears in the sample tree and no other")
endfunction()

if(SELF_TEST)
  unheard_signals_self_test("${WORK}")
else()
  unheard_signals_check("${ROOT}" "${MODULES}" "${KNOWN}")
endif()
