# Fails where a setting escapes its table or the user's settings are reached
# another way than they are handed:
# - the process-wide store (SettingsStore::standard(), its file's path, or a
#   test's substitute for it) named outside Support, which defines it, and the
#   app's main.cpp, which makes it and hands it to whatever keeps a setting;
# - a key declared by hand (a SettingKey, OptionalSettingKey or
#   SettingKeyFamily outside Support): every setting is one entry of its
#   module's table (<Module>/<Room>/<Class>.settings), which the build makes
#   into its class (cmake/SettingsCompiler.cmake);
# - a key named to a store by hand: the product calling a store's own reading
#   or writing (set, value, remove, contains, keys, boolValue, ...) on a
#   SettingsStore, or on the store() a settings class hands out, instead of
#   the class's members. Tests and benchmarks may: they seed a file and check
#   what it holds, key by key. The app group's container (the GROUP_STORE
#   files: SharedKit's AppGroup.cpp and QuickActionIntents.cpp unless told)
#   is a mailbox the app and its widgets share under a lock, not the user's
#   settings;
# - QSettings, a second store beside the user's;
# - a header or source beside a table, named as the class the build makes of
#   it: the source tree comes first on the include path, so it would stand in
#   for the class made from the table.
# Tests count too, but for the store's own calls: a test gives its own store
# the way the app does. Comments may name anything.
#
#   cmake -DROOT=<source root> [-DMAIN=<the one file that makes the store>]
#         [-DGROUP_STORE=<file>,...] -P SettingsTables.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P SettingsTables.cmake
#
# The second form checks the first on a small tree it writes: each way out of
# the tables in a module, and what must pass: Support's own, main.cpp,
# comments, a test's and the group's own calls of their stores, a settings
# class's members, a table without a class of the same name beside it.

cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/ScriptVerdict.cmake")

# A store's own reading and writing: whoever calls them names the key.
set(store_calls "(\\.|->)(set|value|remove|contains|keys|boolValue|integerValue|doubleValue|stringValue|dataValue|dateValue|stringArrayValue|arrayValue|dictionaryValue)\\(")

function(settings_tables_check root main group_store)
  get_filename_component(root "${root}" ABSOLUTE)
  file(GLOB modules LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
  set(offenders "")
  foreach(module IN LISTS modules)
    if(NOT IS_DIRECTORY "${root}/${module}" OR module MATCHES "^(build|Support|\\.)")
      continue()
    endif()
    file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${module}/*.h" "${root}/${module}/*.cpp"
         "${root}/${module}/*.in")
    foreach(file IN LISTS files)
      # The names the file gives a store (a variable, a member, a parameter).
      file(STRINGS "${root}/${file}" declarations REGEX "SettingsStore[&*>]*[ \t]+[A-Za-z_]")
      set(stores "")
      foreach(declaration IN LISTS declarations)
        string(REGEX MATCHALL "SettingsStore[&*>]*[ \t]+[A-Za-z_][A-Za-z0-9_]*" named "${declaration}")
        foreach(name IN LISTS named)
          string(REGEX REPLACE "^SettingsStore[&*>]*[ \t]+" "" name "${name}")
          list(APPEND stores "${name}")
        endforeach()
      endforeach()
      list(REMOVE_DUPLICATES stores)
      list(JOIN stores "|" stores)
      set(by_hand "store\\(\\)${store_calls}")
      if(stores)
        set(by_hand "${by_hand}|(^|[^A-Za-z0-9_.>])(${stores})${store_calls}")
      endif()
      set(product ON)
      if(file MATCHES "(^|/)(tests|bench)/" OR file IN_LIST group_store)
        set(product OFF)
      endif()
      file(STRINGS "${root}/${file}" lines
           REGEX "SettingsStore::standard|setStandardForTesting|ScopedStandardSettings|SettingKey(Family)?<|QSettings|${store_calls}")
      foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        # A semicolon of the line would part CMake's list of them.
        string(REPLACE ";" "" line "${line}")
        if(line MATCHES "^//")
          continue()
        endif()
        if(line MATCHES "SettingKey(Family)?<")
          list(APPEND offenders "${file}: a key declared by hand, not in its module's table: ${line}")
        elseif(line MATCHES "QSettings")
          list(APPEND offenders "${file}: a second store beside the user's settings: ${line}")
        elseif(line MATCHES "SettingsStore::standard|setStandardForTesting|ScopedStandardSettings")
          if(NOT file STREQUAL main)
            list(APPEND offenders "${file}: the process-wide store is main.cpp's to hand out: ${line}")
          endif()
        elseif(product AND line MATCHES "${by_hand}")
          list(APPEND offenders "${file}: a key named to the store by hand, not through its table's class: ${line}")
        endif()
      endforeach()
    endforeach()
    file(GLOB_RECURSE tables RELATIVE "${root}" "${root}/${module}/*.settings")
    foreach(table IN LISTS tables)
      string(REGEX REPLACE "\\.settings$" "" class "${table}")
      foreach(extension h cpp)
        if(EXISTS "${root}/${class}.${extension}")
          list(APPEND offenders
               "${class}.${extension}: written beside ${table}, it would stand in for the class the build makes of it")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Settings outside their tables:\n  ${text}")
  endif()
  message(STATUS "every setting is in its table, and the process-wide store in ${main} alone")
endfunction()

function(settings_tables_self_test work)
  file(REMOVE_RECURSE "${work}")
  set(clean "${work}/clean")
  file(WRITE "${clean}/Support/Settings.cpp" "SettingsStore& SettingsStore::standard() { return *standardStore; }\n")
  file(WRITE "${clean}/Support/SettingKey.h" "template <class T>\nstruct SettingKey<T, NoSettingDefault> {};\n")
  file(WRITE "${clean}/App/main/main.cpp" "SettingsStore& store = SettingsStore::standard();\n")
  file(WRITE "${clean}/App/Room/Panel.cpp"
       "// Not a SettingKey<QRectF> of its own, nor SettingsStore::standard(): the table's.\n"
       "QRectF frame() { return settings_.panelFrame().value_or(QRectF()); }\n")
  file(WRITE "${clean}/App/Room/PanelSettings.settings" "settings_class(PanelSettings NAMESPACE n NOTE \"x\")\n")
  # A test seeds its own store and reads what the file holds; the group's
  # mailbox reads its own; a store's own name elsewhere on the line is no call.
  file(WRITE "${clean}/App/tests/PanelTests.cpp"
       "SettingsStore store(path);\nstore.set(QStringLiteral(\"panelFrame\"), true);\nEXPECT_TRUE(store.contains(k));\n")
  file(WRITE "${clean}/Shared/Group.cpp" "void take(SettingsStore& store) { store.remove(name); }\n")
  file(WRITE "${clean}/App/Room/Model.cpp"
       "Model::Model(SettingsStore& store) : settings_(store) {}\nbool Model::on() const { return settings_.value(); }\n")
  file(COPY "${clean}/" DESTINATION "${work}/astray")
  set(astray "${work}/astray")
  file(WRITE "${astray}/App/Room/Frames.cpp"
       "constexpr OptionalSettingKey<QRectF> frame{\"QuentaNotesNotePanel\", {}, panelFrame};\n")
  file(WRITE "${astray}/Lower/Locale.cpp" "constexpr SettingKeyFamily<QString> chosen{\"chosen.\", settingRule::text};\n")
  file(WRITE "${astray}/App/Room/Cleanup.cpp" "SettingsStore& settings = SettingsStore::standard();\n")
  file(WRITE "${astray}/App/tests/PanelTests.cpp" "ScopedStandardSettings scoped(store);\n")
  file(WRITE "${astray}/App/Room/PanelSettings.h" "class PanelSettings {};\n")
  file(WRITE "${astray}/App/Room/FrameStore.cpp"
       "void save(SettingsStore& settings, const QString& name) { settings.set(name, SettingValue(true)); }\n")
  file(WRITE "${astray}/App/Room/Backend.cpp" "auto record = services.settings->store().dataValue(QStringLiteral(\"b\"));\n")
  file(WRITE "${astray}/Lower/Path.cpp" "const QString path = SettingsStore::standardFilePath();\n")
  file(WRITE "${astray}/Lower/Qt.cpp" "QSettings settings(QStringLiteral(\"Ostrel\"));\n")

  set(main "-DMAIN=App/main/main.cpp" "-DGROUP_STORE=Shared/Group.cpp")
  script_verdict("${CMAKE_CURRENT_LIST_FILE}" "the clean tree" 0 "every setting is in its table"
                 "App/main/main.cpp:|Support/|Panel.cpp|PanelTests.cpp|Group.cpp|Model.cpp" "-DROOT=${clean}" ${main})
  foreach(said
          "App/Room/Frames.cpp: a key declared by hand, not in its module's table"
          "Lower/Locale.cpp: a key declared by hand"
          "App/Room/Cleanup.cpp: the process-wide store is main.cpp's to hand out"
          "App/tests/PanelTests.cpp: the process-wide store"
          "App/Room/PanelSettings.h: written beside App/Room/PanelSettings.settings"
          "App/Room/FrameStore.cpp: a key named to the store by hand"
          "App/Room/Backend.cpp: a key named to the store by hand"
          "Lower/Path.cpp: the process-wide store is main.cpp's"
          "Lower/Qt.cpp: a second store beside the user's settings")
    script_verdict("${CMAKE_CURRENT_LIST_FILE}" "the tree with settings astray" 1 "${said}"
                   "App/main/main.cpp:|Support/|Panel.cpp:|PanelSettings.cpp|Group.cpp|Model.cpp" "-DROOT=${astray}" ${main})
  endforeach()
  message(STATUS "the settings check finds the settings astray in the sample tree and no other")
endfunction()

if(SELF_TEST)
  settings_tables_self_test("${WORK}")
else()
  if(NOT DEFINED MAIN)
    set(MAIN "Talvo_Desk/main/main.cpp")
  endif()
  if(NOT DEFINED GROUP_STORE)
    set(GROUP_STORE "SharedKit/AppGroup.cpp,SharedKit/QuickActionIntents.cpp")
  endif()
  string(REPLACE "," ";" GROUP_STORE "${GROUP_STORE}")
  settings_tables_check("${ROOT}" "${MAIN}" "${GROUP_STORE}")
endif()
