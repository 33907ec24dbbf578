# Fails on a signal of the product that nothing in the product listens to:
# declared in a class's signals section, not the NOTIFY signal of a property
# (a binding may follow that), and named nowhere in the product's sources but
# where it is declared and emitted: no "&Class::name" (a connect, an awaited
# signal, a list of signals followed), no "on<Name>" handler in QML. The
# tests' own folders (tests/, Testing/, TestSupport/) do not count: a signal
# only a test hears is heard by nobody. Fails too when a signal on the list
# of known ones is heard after all, so that the list only ever shrinks.
#
# The sources the build makes (the settings classes of the modules' tables,
# under GENERATED/<Module>/) count as the modules' own: their signals are
# checked and what they name is heard. A property's NOTIFY there excuses its
# signal only in a class QML is shown (QML_ELEMENT): a binding follows it
# nowhere else.
#
#   cmake -DROOT=<source folder> -DMODULES=A,B [-DGENERATED=<folder>] [-DKNOWN=Class::signal,...]
#         -P UnheardSignals.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P UnheardSignals.cmake
#
# A name is matched without its class, so that a signal named like another
# class's member that is used passes: the check finds the signals nobody
# names, not every one nobody hears.

cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/ScriptVerdict.cmake")

function(unheard_signals_check root modules_text generated known_text)
  get_filename_component(root "${root}" ABSOLUTE)
  string(REPLACE "," ";" modules "${modules_text}")
  # Each file as "<folder>|<path in it>": the sources, then what the build made.
  set(files "")
  set(folders "${root}")
  if(generated)
    get_filename_component(generated "${generated}" ABSOLUTE)
    list(APPEND folders "${generated}")
  endif()
  foreach(folder IN LISTS folders)
    foreach(module IN LISTS modules)
      file(GLOB_RECURSE found RELATIVE "${folder}" "${folder}/${module}/*.h" "${folder}/${module}/*.cpp"
           "${folder}/${module}/*.qml")
      list(FILTER found EXCLUDE REGEX "(^|/)(tests|Testing|bench)/")
      foreach(file IN LISTS found)
        list(APPEND files "${folder}|${file}")
      endforeach()
    endforeach()
  endforeach()

  set(declared "")
  set(notified "")
  set(named "")
  foreach(entry IN LISTS files)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 folder)
    list(GET entry 1 file)
    if(NOT folder STREQUAL root)
      set(file "generated/${file}")
    endif()
    string(REGEX REPLACE "^generated/" "" path "${file}")
    set(path "${folder}/${path}")
    file(READ "${path}" text)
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
    if(folder STREQUAL root OR text MATCHES "QML_ELEMENT")
      string(REGEX MATCHALL "NOTIFY[ \t\n]+[A-Za-z0-9_]+" notifies "${text}")
      foreach(notify IN LISTS notifies)
        string(REGEX REPLACE "^NOTIFY[ \t\n]+" "" notify "${notify}")
        list(APPEND notified "${notify}")
      endforeach()
    endif()
    file(STRINGS "${path}" lines)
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
  # What the build made: a settings class QML is not shown, whose one setting
  # is followed (by the sources) and the other not; and a class QML is shown,
  # whose NOTIFY a binding may follow.
  set(made "${work}/build/generated")
  file(WRITE "${made}/App/C/CSettings.h"
       "class CSettings final : public QObject {\n    Q_OBJECT\n"
       "    Q_PROPERTY(bool on READ on NOTIFY onChanged)\n    Q_PROPERTY(int size READ size NOTIFY sizeChanged)\n"
       "public:\n    bool on() const;\n\nQ_SIGNALS:\n    void onChanged();\n    void sizeChanged();\n\n"
       "private:\n    void storeChanged(const QString& key);\n};\n")
  file(WRITE "${made}/App/C/CSettings.cpp" "void CSettings::storeChanged(const QString& key) { Q_EMIT sizeChanged(); }\n")
  file(WRITE "${made}/App/D/DSettings.h"
       "class DSettings final : public QObject {\n    Q_OBJECT\n    QML_ELEMENT\n"
       "    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)\n\nQ_SIGNALS:\n    void shownChanged();\n};\n")
  file(APPEND "${work}/App/B/B.cpp" "void B::follow(CSettings& c) { connect(&c, &CSettings::onChanged, this, [] {}); }\n")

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
  set(quiet "A::lonely,A::testedOnly,A::commented,A::gone")
  script_verdict("${CMAKE_CURRENT_LIST_FILE}" "with what the build made" 1
                 "CSettings::sizeChanged (generated/App/C/CSettings.h): emitted, and nothing listens to it"
                 "CSettings::onChanged|DSettings::|A::fired" "-DROOT=${work}" "-DMODULES=App" "-DGENERATED=${made}"
                 "-DKNOWN=${quiet}")
  script_verdict("${CMAKE_CURRENT_LIST_FILE}" "with what the build made, its unheard signal known" 0
                 "(11 signals, 5 known exceptions)" "CSettings::onChanged" "-DROOT=${work}" "-DMODULES=App"
                 "-DGENERATED=${made}" "-DKNOWN=${quiet},CSettings::sizeChanged")
  message(STATUS "the signal check finds the signals nothing hears in the sample tree and no other")
endfunction()

if(SELF_TEST)
  unheard_signals_self_test("${WORK}")
else()
  unheard_signals_check("${ROOT}" "${MODULES}" "${GENERATED}" "${KNOWN}")
endif()
