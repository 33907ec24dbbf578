# Makes a settings class from its table: the table (`<Class>.settings`, in
# CMake's command syntax) declares the class and each setting once, and this
# writes into the two templates beside it (SettingsClass.h.in,
# SettingsClass.cpp.in), for each setting, its Q_PROPERTY, reader, writer,
# change signal, the reading it last signalled, the stored key with its
# rules, and the texts of its switch. Moc cannot see through templates or
# macros, so the class is written out before the compiler and moc see it, as
# KDE's kconfig_compiler does. A file is rewritten only when what it holds
# changes. Every module's tables are made when CMake configures
# (talvo_add_settings_tables in TalvoModule.cmake).
#
#   cmake -DTABLE=<table> -DHEADER_PATH=<the header as included> -DHEADER=<out .h> -DSOURCE=<out .cpp>
#         -P SettingsCompiler.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P SettingsCompiler.cmake
#
# A table:
#
#   settings_class(<Class>             the table's own file name
#     NAMESPACE <C++ namespace>
#     [INCLUDES <header> ...]          what the header needs for the types: "Module/X.h" or "<QSet>"
#     [RULES <header> ...]             where the reading rules the table names are declared
#     [QML <why QML cannot make one>]  a QML type (QML_ELEMENT, QML_UNCREATABLE)
#     NOTE <what the class holds, for the header>)
#
#   setting(<property>
#     KEY <stored key>
#     TYPE <the C++ type it reads as>
#     DEFAULT <C++ value> | GIVEN    nothing: it reads as none when nothing usable is stored, and
#                                    its reader gives a std::optional; GIVEN: its default is
#                                    handed to the constructor (the build configuration's)
#     RULE <reading rule>            a stored value the rule does not accept reads as missing
#     [WRITE <writing rule>]         how a value is stored; as it is when not given
#     [CHOICES <case> ...]           instead of RULE and WRITE: TYPE is an enumeration of the class
#                                    (Q_ENUM, its cases capitalized), stored by the case's name as
#                                    written here; DEFAULT names a case
#     [CLEARED <C++ value>]          a setting without a default: what writing none stores;
#                                    the key is removed when not given
#     [DEFAULT_REMOVES]              writing the default removes the key
#     [CHANGES_ONLY]                 a value that would read as the setting reads now is not
#                                    written: choosing what a menu shows leaves the file as it is
#     [UNSIGNALLED]                  nothing follows it (its one keeper keeps its own copy): no
#                                    change signal is made, and its property has no NOTIFY
#                                    (a setting with a DEFAULT)
#     [SETTER <name>]                the writer's name; set<Property> when not given
#     [TITLE <text key> [DETAIL <text key>]]
#                                    its switch in the settings window (SettingsSwitchRow)
#     NOTE <what it is, for the header>)
#
#   setting_family(<property>
#     PREFIX <key prefix> MEMBER <what follows the prefix> TYPE <type> RULE <rule> [WRITE <rule>]
#     [UNSIGNALLED]                  nothing follows it: no change signal is made
#     NOTE <...>)
#     One key per member ("copilotEnabled.kp_1"): its reader gives none for a member that
#     is absent or empty, its writer stores nothing for one and removes the key for none.
#
# A C++ value with parentheses or quotes goes in brackets: DEFAULT [[QStringLiteral("it-IT")]].
# The rules are Support's settingRule (Support/SettingKey.h) or the table's own (RULES).
#
# An entry the table gets wrong (a field missing or unknown, a name or key
# twice, a key under a family's prefix, a class named unlike its table)
# stops the build with the entry named.

cmake_minimum_required(VERSION 3.25)

set(settings_templates "${CMAKE_CURRENT_LIST_DIR}/SettingsClass.h.in;${CMAKE_CURRENT_LIST_DIR}/SettingsClass.cpp.in")

# -DSELF_TEST=ON -DWORK=<scratch folder>: the compiler on small tables it
# writes, one of each kind of entry and one for each mistake it must refuse,
# through the templates the build uses.
if(SELF_TEST)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  # The class of every sample is its file's name; <name>.settings.
  function(compile_sample name table expected_failure)
    file(WRITE "${WORK}/${name}.settings" "${table}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/${name}.settings -DHEADER_PATH=Sample/${name}.h
                            -DHEADER=${WORK}/${name}.h -DSOURCE=${WORK}/${name}.cpp -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE failed ERROR_VARIABLE said OUTPUT_QUIET)
    string(REPLACE "\n" " " said "${said}")
    string(REGEX REPLACE " +" " " said "${said}")
    if(expected_failure STREQUAL "")
      if(failed)
        message(FATAL_ERROR "${name}: refused a good table: ${said}")
      endif()
    elseif(NOT failed OR NOT said MATCHES "${expected_failure}")
      message(FATAL_ERROR "${name}: expected a refusal saying \"${expected_failure}\", got: ${said}")
    endif()
  endfunction()
  function(expect_in file text)
    file(READ "${WORK}/${file}" content)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${file} lacks: ${text}\n--- it holds:\n${content}")
    endif()
  endfunction()
  function(expect_not_in file text)
    file(READ "${WORK}/${file}" content)
    string(FIND "${content}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} holds what it should not: ${text}\n--- it holds:\n${content}")
    endif()
  endfunction()

  compile_sample(Good [=[
# A comment.
settings_class(Good NAMESPACE talvo::sample INCLUDES "<QSet>" "Sample/Kinds.h" RULES "Sample/Rules.h"
  QML "made by the sample" NOTE "A sample; with a semicolon.")
setting(onOff KEY "on.off" TYPE bool DEFAULT true RULE settingRule::exactBool TITLE "t.on" DETAIL "t.on.d"
  NOTE "A switch; with a semicolon.")
setting(name KEY "name" TYPE QString RULE settingRule::text CLEARED [[QString()]] NOTE "Optional.")
setting(given KEY "given" TYPE bool DEFAULT GIVEN RULE settingRule::exactBool SETTER keep NOTE "Given.")
setting(side KEY "panel.side" TYPE Side CHOICES left right DEFAULT right NOTE "A choice.")
setting(list KEY "list" TYPE QStringList DEFAULT [[QStringList()]] RULE settingRule::textList DEFAULT_REMOVES
  NOTE "None stored when empty.")
setting_family(perUser PREFIX "perUser." MEMBER user TYPE bool RULE settingRule::exactBool NOTE "Each.")
setting_family(quiet PREFIX "quiet." MEMBER user TYPE bool RULE settingRule::exactBool UNSIGNALLED NOTE "Each.")
setting(hush KEY "hush" TYPE bool RULE settingRule::exactBool UNSIGNALLED NOTE "Kept by one.")
]=] "")
  expect_in(Good.h "// A sample; with a semicolon.\n")
  expect_in(Good.h "#include <QSet>\n#include \"Sample/Kinds.h\"\n")
  expect_in(Good.h "namespace talvo::sample {\n\nclass Good final : public QObject {\n    Q_OBJECT\n    QML_ELEMENT\n"
                   "    QML_UNCREATABLE(\"made by the sample\")\n")
  expect_in(Good.h "    Q_PROPERTY(bool onOff READ onOff WRITE setOnOff NOTIFY onOffChanged)\n")
  expect_in(Good.h "    Q_PROPERTY(Side side READ side WRITE setSide NOTIFY sideChanged)\n")
  expect_in(Good.h "    enum Side : int { Left, Right };\n    Q_ENUM(Side)\n")
  expect_in(Good.h "    // A switch; with a semicolon.\n    bool onOff() const;\n    void setOnOff(bool value);\n")
  expect_in(Good.h "    std::optional<QString> name() const;\n    void setName(const std::optional<QString>& value);\n")
  expect_in(Good.h "    Good(SettingsStore& store, bool givenDefault, QObject* parent = nullptr);\n")
  expect_in(Good.h "    void keep(bool value);\n")
  expect_in(Good.h "    Q_INVOKABLE static QString rowTitle(const QString& setting);\n")
  expect_in(Good.h "    void perUserChanged(const QString& user);\n")
  expect_not_in(Good.h "quietChanged")
  expect_in(Good.h "    Q_PROPERTY(std::optional<bool> hush READ hush WRITE setHush)\n")
  expect_not_in(Good.h "hushChanged")
  expect_not_in(Good.h "hushSeen_")
  expect_in(Good.h "    const bool givenDefault_;\n    bool onOffSeen_;\n")
  expect_in(Good.cpp "#include \"Sample/Good.h\"\n\n#include \"Support/SettingKey.h\"\n#include \"Sample/Rules.h\"\n")
  expect_in(Good.cpp "namespace GoodKeys {\n")
  expect_in(Good.cpp "constexpr OptionalSettingKey<bool> onOff{\"on.off\", {}, settingRule::exactBool};\n")
  expect_in(Good.cpp "constexpr OptionalSettingKey<Good::Side> side{\"panel.side\", {}, sideChoice, sideChoiceName};\n")
  expect_in(Good.cpp "    if (storedName == QLatin1StringView(\"left\"))\n        return Good::Left;\n")
  expect_in(Good.cpp "    case Good::Right:\n        return SettingValue(\"right\");\n")
  expect_in(Good.cpp "constexpr SettingKeyFamily<bool> perUser{\"perUser.\", settingRule::exactBool};\n")
  expect_in(Good.cpp "    {\"onOff\", \"t.on\", \"t.on.d\"},\n")
  expect_in(Good.cpp "GoodKeys::onOff.find(store_).value_or(true)")
  expect_in(Good.cpp "GoodKeys::given.find(store_).value_or(givenDefault_)")
  expect_in(Good.cpp "GoodKeys::side.find(store_).value_or(Good::Right)")
  expect_in(Good.cpp "GoodKeys::name.write(store_, value.value_or(QString()));")
  expect_in(Good.cpp "    if (value < 0 || value > 1)\n        return;\n")
  expect_in(Good.cpp "    if (value == QStringList())\n        GoodKeys::list.remove(store_);\n")
  expect_in(Good.cpp ", givenDefault_(givenDefault)\n    , onOffSeen_(onOff())")
  expect_in(Good.cpp "#include \"moc_Good.cpp\"\n")
  expect_not_in(Good.cpp "if (onOff() == value)")

  compile_sample(Plain [=[
settings_class(Plain NAMESPACE talvo::sample NOTE "Without QML or switches.")
setting(level KEY "level" TYPE double DEFAULT 15 RULE settingRule::number WRITE rounded CHANGES_ONLY NOTE "A number.")
]=] "")
  expect_not_in(Plain.h "QML_ELEMENT")
  expect_not_in(Plain.h "rowTitle")
  expect_not_in(Plain.cpp "SettingRow")
  expect_in(Plain.cpp "    if (PlainKeys::level.reading(PlainKeys::level.writing(value)) == std::optional(level()))\n"
                      "        return;\n")

  set(head "settings_class(T NAMESPACE n NOTE \"x\")\n")
  compile_sample(T "${head}setting(a KEY \"a\" TYPE bool DEFAULT true RULE r NOTE \"x\")
setting(a KEY \"b\" TYPE bool DEFAULT true RULE r NOTE \"x\")" "a: declared twice")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE bool DEFAULT true RULE r NOTE \"x\")
setting(b KEY \"k\" TYPE bool DEFAULT true RULE r NOTE \"x\")" "b: the key \"k\" is another setting's")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE bool DEFAULT true NOTE \"x\")" "a: RULE is missing")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE bool DEFAULT true RULE r NOTE \"x\" COLOUR red)" "a: unknown: COLOUR")
  compile_sample(T "${head}setting_family(f PREFIX \"copilot.\" MEMBER m TYPE bool RULE r NOTE \"x\")
setting(a KEY \"copilot.x\" TYPE bool DEFAULT true RULE r NOTE \"x\")"
                 "the key \"copilot.x\" begins with the family prefix \"copilot.\"")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE QString DEFAULT [[QString()]] CLEARED [[QString()]] RULE r NOTE \"x\")"
                 "a: CLEARED is for a setting without a default")
  compile_sample(T "${head}setting(Big KEY \"k\" TYPE bool DEFAULT true RULE r NOTE \"x\")"
                 "Big: a property name begins with a small letter")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE Side CHOICES left right RULE r NOTE \"x\")"
                 "a: a setting with CHOICES has no RULE nor WRITE")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE Side CHOICES left right DEFAULT up NOTE \"x\")"
                 "a: the default \"up\" is none of its choices")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE bool RULE r DEFAULT_REMOVES NOTE \"x\")"
                 "a: DEFAULT_REMOVES needs a DEFAULT of its own")
  compile_sample(T "${head}setting(a KEY \"k\" TYPE bool RULE r CHANGES_ONLY NOTE \"x\")"
                 "a: CHANGES_ONLY is for a setting with a DEFAULT")
  compile_sample(T "settings_class(Other NAMESPACE n NOTE \"x\")
setting(a KEY \"k\" TYPE bool DEFAULT true RULE r NOTE \"x\")" "the class Other is not named as its table, T")
  compile_sample(T "setting(a KEY \"k\" TYPE bool DEFAULT true RULE r NOTE \"x\")" "settings_class\\(T NAMESPACE")
  message(STATUS "SettingsCompiler: the samples compile as they should")
  return()
endif()

foreach(input TABLE HEADER_PATH HEADER SOURCE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "SettingsCompiler: -D${input}=... is missing")
  endif()
endforeach()

get_filename_component(table_name "${TABLE}" NAME)
get_filename_component(table_class "${TABLE}" NAME_WE)
set(known_names "")
set(known_keys "")
set(known_prefixes "")
set(settings "")
set(families "")
set(class_declared FALSE)

function(settings_table_error name text)
  message(FATAL_ERROR "${TABLE}: ${name}: ${text}")
endfunction()

# The name must be a C++ identifier and new.
macro(settings_new_name name)
  if(NOT "${name}" MATCHES "^[a-z][A-Za-z0-9]*$")
    settings_table_error("${name}" "a property name begins with a small letter and holds letters and digits only")
  endif()
  if("${name}" IN_LIST known_names)
    settings_table_error("${name}" "declared twice")
  endif()
  list(APPEND known_names "${name}")
  set(known_names "${known_names}" PARENT_SCOPE)
endmacro()

macro(settings_required name prefix)
  foreach(field ${ARGN})
    if("${${prefix}_${field}}" STREQUAL "")
      settings_table_error("${name}" "${field} is missing")
    endif()
  endforeach()
  if(${prefix}_UNPARSED_ARGUMENTS)
    settings_table_error("${name}" "unknown: ${${prefix}_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

function(settings_class name)
  cmake_parse_arguments(PARSE_ARGV 1 C "" "NAMESPACE;QML;NOTE" "INCLUDES;RULES")
  settings_required("${name}" C NAMESPACE NOTE)
  if(NOT name STREQUAL table_class)
    settings_table_error("${name}" "the class ${name} is not named as its table, ${table_class}")
  endif()
  foreach(field NAMESPACE QML NOTE INCLUDES RULES)
    set_property(GLOBAL PROPERTY "settings.class.${field}" "${C_${field}}")
  endforeach()
  set(class_declared TRUE PARENT_SCOPE)
endfunction()

function(setting name)
  cmake_parse_arguments(PARSE_ARGV 1 S "DEFAULT_REMOVES;CHANGES_ONLY;UNSIGNALLED" "KEY;TYPE;DEFAULT;RULE;WRITE;CLEARED;SETTER;TITLE;DETAIL;NOTE"
                        "CHOICES")
  if(NOT class_declared)
    settings_table_error("${name}" "the table begins with settings_class(${table_class} NAMESPACE ... NOTE ...)")
  endif()
  if(DEFINED S_CHOICES)
    if(DEFINED S_RULE OR DEFINED S_WRITE)
      settings_table_error("${name}" "a setting with CHOICES has no RULE nor WRITE")
    endif()
    set(S_RULE "${name}Choice")
    set(S_WRITE "${name}ChoiceName")
    if(DEFINED S_DEFAULT AND NOT S_DEFAULT STREQUAL "GIVEN" AND NOT S_DEFAULT IN_LIST S_CHOICES)
      settings_table_error("${name}" "the default \"${S_DEFAULT}\" is none of its choices")
    endif()
  endif()
  settings_required("${name}" S KEY TYPE RULE NOTE)
  settings_new_name("${name}")
  if("${S_KEY}" IN_LIST known_keys)
    settings_table_error("${name}" "the key \"${S_KEY}\" is another setting's")
  endif()
  list(APPEND known_keys "${S_KEY}")
  set(known_keys "${known_keys}" PARENT_SCOPE)
  if(DEFINED S_CLEARED AND DEFINED S_DEFAULT)
    settings_table_error("${name}" "CLEARED is for a setting without a default")
  endif()
  if(S_DEFAULT_REMOVES AND (NOT DEFINED S_DEFAULT OR S_DEFAULT STREQUAL "GIVEN"))
    settings_table_error("${name}" "DEFAULT_REMOVES needs a DEFAULT of its own")
  endif()
  if(S_CHANGES_ONLY AND NOT DEFINED S_DEFAULT)
    settings_table_error("${name}" "CHANGES_ONLY is for a setting with a DEFAULT")
  endif()
  if(DEFINED S_DETAIL AND NOT DEFINED S_TITLE)
    settings_table_error("${name}" "a DETAIL needs a TITLE")
  endif()
  foreach(field KEY TYPE DEFAULT RULE WRITE CLEARED SETTER TITLE DETAIL NOTE CHOICES DEFAULT_REMOVES CHANGES_ONLY
                UNSIGNALLED)
    set_property(GLOBAL PROPERTY "setting.${name}.${field}" "${S_${field}}")
  endforeach()
  list(APPEND settings "${name}")
  set(settings "${settings}" PARENT_SCOPE)
endfunction()

function(setting_family name)
  cmake_parse_arguments(PARSE_ARGV 1 S "UNSIGNALLED" "PREFIX;MEMBER;TYPE;RULE;WRITE;NOTE" "")
  if(NOT class_declared)
    settings_table_error("${name}" "the table begins with settings_class(${table_class} NAMESPACE ... NOTE ...)")
  endif()
  settings_required("${name}" S PREFIX MEMBER TYPE RULE NOTE)
  settings_new_name("${name}")
  list(APPEND known_prefixes "${S_PREFIX}")
  set(known_prefixes "${known_prefixes}" PARENT_SCOPE)
  foreach(field PREFIX MEMBER TYPE RULE WRITE NOTE UNSIGNALLED)
    set_property(GLOBAL PROPERTY "setting.${name}.${field}" "${S_${field}}")
  endforeach()
  list(APPEND families "${name}")
  set(families "${families}" PARENT_SCOPE)
endfunction()

include("${TABLE}")

if(NOT class_declared)
  message(FATAL_ERROR "${TABLE}: the table begins with settings_class(${table_class} NAMESPACE ... NOTE ...)")
endif()
if(settings STREQUAL "" AND families STREQUAL "")
  message(FATAL_ERROR "${TABLE}: declares no setting")
endif()
foreach(key IN LISTS known_keys)
  foreach(prefix IN LISTS known_prefixes)
    string(FIND "${key}" "${prefix}" at)
    if(at EQUAL 0)
      message(FATAL_ERROR "${TABLE}: the key \"${key}\" begins with the family prefix \"${prefix}\"")
    endif()
  endforeach()
endforeach()

macro(field out name field)
  get_property(${out} GLOBAL PROPERTY "setting.${name}.${field}")
endmacro()
foreach(f NAMESPACE QML NOTE INCLUDES RULES)
  get_property(class_${f} GLOBAL PROPERTY "settings.class.${f}")
endforeach()
set(CLASS "${table_class}")
set(keys_ns "${CLASS}Keys")

# "autoStop" -> "AutoStop"
function(capitalized out text)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# A small value (or a choice) is passed as it is, anything else by reference.
function(parameter_type out type)
  if(type MATCHES "^(bool|int|double|qint64)$" OR "${type}" IN_LIST ARGN)
    set(${out} "${type}" PARENT_SCOPE)
  else()
    set(${out} "const ${type}&" PARENT_SCOPE)
  endif()
endfunction()

# A text as comment lines of at most 120 columns, after `indent`.
function(comment out note indent)
  # A semicolon of the text would part CMake's list.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" note "${note}")
  string(REGEX REPLACE "[ \t\n]+" ";" words "${note}")
  set(lines "")
  set(line "${indent}//")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 120 AND NOT line STREQUAL "${indent}//")
      string(APPEND lines "${line}\n")
      set(line "${indent}//")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  string(REPLACE "${semicolon}" ";" text "${lines}${line}\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(rule_arguments out rule write)
  if(write STREQUAL "")
    set(${out} "${rule}" PARENT_SCOPE)
  else()
    set(${out} "${rule}, ${write}" PARENT_SCOPE)
  endif()
endfunction()

function(include_lines out)
  set(lines "")
  foreach(header IN LISTS ARGN)
    if(header MATCHES "^<")
      string(APPEND lines "#include ${header}\n")
    else()
      string(APPEND lines "#include \"${header}\"\n")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

set(properties "")
set(choices "")
set(choice_types "")
set(choice_rules "")
set(accessors "")
set(signals "")
set(members "")
set(given_members "")
set(keys "")
set(rows "")
set(given_parameters "")
set(given_initializers "")
set(seen_initializers "")
set(seen_at_start "")
set(dispatch "")
set(definitions "")

foreach(name IN LISTS settings)
  foreach(f KEY TYPE DEFAULT RULE WRITE CLEARED SETTER TITLE DETAIL NOTE CHOICES DEFAULT_REMOVES CHANGES_ONLY
            UNSIGNALLED)
    field(${f} "${name}" ${f})
  endforeach()
  capitalized(Name "${name}")
  if(SETTER STREQUAL "")
    set(SETTER "set${Name}")
  endif()
  # The type as the class names it, and as the source file outside the class does.
  set(type_cpp "${TYPE}")
  set(default_cpp "${DEFAULT}")
  set(guard "")
  if(NOT CHOICES STREQUAL "")
    set(type_cpp "${CLASS}::${TYPE}")
    list(APPEND choice_types "${TYPE}")
    set(cases "")
    set(reads "")
    set(names "")
    set(index 0)
    foreach(choice IN LISTS CHOICES)
      capitalized(Choice "${choice}")
      list(APPEND cases "${Choice}")
      string(APPEND reads "    if (storedName == QLatin1StringView(\"${choice}\"))\n        return ${CLASS}::${Choice};\n")
      string(APPEND names "    case ${CLASS}::${Choice}:\n        return SettingValue(\"${choice}\");\n")
      if(choice STREQUAL DEFAULT)
        set(default_cpp "${CLASS}::${Choice}")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${index} - 1")
    list(GET CHOICES 0 first_choice)
    list(JOIN cases ", " cases)
    # Of int: a number QML writes that is none of them is still one the setter can refuse.
    string(APPEND choices "    enum ${TYPE} : int { ${cases} };\n    Q_ENUM(${TYPE})\n")
    string(APPEND choice_rules
           "// ${Name}: a case by its stored name, exactly.\n"
           "std::optional<${type_cpp}> ${name}Choice(const SettingValue& value)\n{\n"
           "    const std::optional<QString> storedName = value.asString();\n${reads}    return std::nullopt;\n}\n\n"
           "SettingValue ${name}ChoiceName(const ${type_cpp}& choice)\n{\n    switch (choice) {\n${names}    }\n"
           "    return SettingValue(\"${first_choice}\");\n}\n\n")
    # A number that is none of the cases (QML may write one) changes nothing.
    if(DEFAULT STREQUAL "")
      set(guard "    if (value && (*value < 0 || *value > ${last}))\n        return;\n")
    else()
      set(guard "    if (value < 0 || value > ${last})\n        return;\n")
    endif()
  endif()
  if(DEFAULT STREQUAL "")
    set(read_type "std::optional<${TYPE}>")
    set(read_type_cpp "std::optional<${type_cpp}>")
  else()
    set(read_type "${TYPE}")
    set(read_type_cpp "${type_cpp}")
  endif()
  parameter_type(write_type "${read_type}" ${choice_types})
  parameter_type(write_type_cpp "${read_type_cpp}" ${CLASS}::${TYPE})
  if(NOT CHOICES STREQUAL "" AND NOT DEFAULT STREQUAL "")
    set(write_type_cpp "${type_cpp}")
  endif()
  rule_arguments(rules "${RULE}" "${WRITE}")
  if(CHANGES_ONLY)
    # Compared as it would read back: a number stored rounded is the same choice.
    string(APPEND guard "    if (${keys_ns}::${name}.reading(${keys_ns}::${name}.writing(value)) == std::optional(${name}()))\n"
                        "        return;\n")
  endif()

  comment(note "${NOTE}" "    ")
  string(APPEND accessors "${note}    ${read_type} ${name}() const;\n    void ${SETTER}(${write_type} value);\n\n")
  if(UNSIGNALLED)
    string(APPEND properties "    Q_PROPERTY(${read_type} ${name} READ ${name} WRITE ${SETTER})\n")
  else()
    string(APPEND properties "    Q_PROPERTY(${read_type} ${name} READ ${name} WRITE ${SETTER} NOTIFY ${name}Changed)\n")
    string(APPEND signals "    void ${name}Changed();\n")
    string(APPEND members "    ${read_type} ${name}Seen_;\n")
    string(APPEND seen_initializers "\n    , ${name}Seen_(${name}())")
    string(APPEND dispatch "    if (key == QLatin1StringView(${keys_ns}::${name}.name)) {\n"
                           "        if (followReading(${name}Seen_, ${name}()))\n"
                           "            Q_EMIT ${name}Changed();\n"
                           "        return;\n"
                           "    }\n")
  endif()
  string(APPEND keys "constexpr OptionalSettingKey<${type_cpp}> ${name}{\"${KEY}\", {}, ${rules}};\n")
  if(NOT TITLE STREQUAL "")
    if(DETAIL STREQUAL "")
      set(detail "nullptr")
    else()
      set(detail "\"${DETAIL}\"")
    endif()
    string(APPEND rows "    {\"${name}\", \"${TITLE}\", ${detail}},\n")
  endif()

  if(DEFAULT STREQUAL "GIVEN")
    parameter_type(given_type "${TYPE}" ${choice_types})
    string(APPEND given_parameters ", ${given_type} ${name}Default")
    string(APPEND given_initializers "\n    , ${name}Default_(${name}Default)")
    string(APPEND given_members "    const ${TYPE} ${name}Default_;\n")
    set(reading "${keys_ns}::${name}.find(store_).value_or(${name}Default_)")
  elseif(DEFAULT STREQUAL "")
    set(reading "${keys_ns}::${name}.find(store_)")
  else()
    set(reading "${keys_ns}::${name}.find(store_).value_or(${default_cpp})")
  endif()
  string(APPEND definitions "${read_type_cpp} ${CLASS}::${name}() const { return ${reading}; }\n\n")
  if(DEFAULT STREQUAL "" AND CLEARED STREQUAL "")
    string(APPEND definitions "void ${CLASS}::${SETTER}(${write_type_cpp} value)\n{\n${guard}"
                              "    if (value)\n"
                              "        ${keys_ns}::${name}.write(store_, *value);\n"
                              "    else\n"
                              "        ${keys_ns}::${name}.remove(store_);\n}\n\n")
  elseif(DEFAULT STREQUAL "")
    string(APPEND definitions "void ${CLASS}::${SETTER}(${write_type_cpp} value)\n{\n${guard}"
                              "    ${keys_ns}::${name}.write(store_, value.value_or(${CLEARED}));\n}\n\n")
  elseif(DEFAULT_REMOVES)
    string(APPEND definitions "void ${CLASS}::${SETTER}(${write_type_cpp} value)\n{\n${guard}"
                              "    if (value == ${default_cpp})\n"
                              "        ${keys_ns}::${name}.remove(store_);\n"
                              "    else\n"
                              "        ${keys_ns}::${name}.write(store_, value);\n}\n\n")
  elseif(guard STREQUAL "")
    string(APPEND definitions
           "void ${CLASS}::${SETTER}(${write_type_cpp} value) { ${keys_ns}::${name}.write(store_, value); }\n\n")
  else()
    string(APPEND definitions "void ${CLASS}::${SETTER}(${write_type_cpp} value)\n{\n${guard}"
                              "    ${keys_ns}::${name}.write(store_, value);\n}\n\n")
  endif()
endforeach()

set(families_at_start "")
foreach(name IN LISTS families)
  foreach(f PREFIX MEMBER TYPE RULE WRITE NOTE UNSIGNALLED)
    field(${f} "${name}" ${f})
  endforeach()
  capitalized(Name "${name}")
  set(read_type "std::optional<${TYPE}>")
  rule_arguments(rules "${RULE}" "${WRITE}")
  comment(note "${NOTE}" "    ")
  string(APPEND accessors "${note}    ${read_type} ${name}(const std::optional<QString>& ${MEMBER}) const;\n"
                          "    void set${Name}(const std::optional<QString>& ${MEMBER}, const ${read_type}& value);\n\n")
  string(APPEND keys "constexpr SettingKeyFamily<${TYPE}> ${name}{\"${PREFIX}\", ${rules}};\n")
  if(NOT UNSIGNALLED)
    string(APPEND signals "    void ${name}Changed(const QString& ${MEMBER});\n")
    string(APPEND members "    QHash<QString, ${read_type}> ${name}Seen_;\n")
    string(APPEND families_at_start "        if (const auto ${MEMBER} = ${keys_ns}::${name}.memberOf(key))\n"
                                    "            ${name}Seen_.insert(*${MEMBER}, ${name}(*${MEMBER}));\n")
    string(APPEND dispatch "    if (const auto ${MEMBER} = ${keys_ns}::${name}.memberOf(key)) {\n"
                           "        if (followReading(${name}Seen_[*${MEMBER}], ${name}(*${MEMBER})))\n"
                           "            Q_EMIT ${name}Changed(*${MEMBER});\n"
                           "        return;\n"
                           "    }\n")
  endif()
  string(APPEND definitions
         "${read_type} ${CLASS}::${name}(const std::optional<QString>& ${MEMBER}) const\n{\n"
         "    return ${MEMBER} ? ${keys_ns}::${name}.find(store_, *${MEMBER}) : std::nullopt;\n}\n\n"
         "void ${CLASS}::set${Name}(const std::optional<QString>& ${MEMBER}, const ${read_type}& value)\n{\n"
         "    if (!${MEMBER})\n"
         "        return;\n"
         "    if (value)\n"
         "        ${keys_ns}::${name}.write(store_, *${MEMBER}, *value);\n"
         "    else\n"
         "        ${keys_ns}::${name}.remove(store_, *${MEMBER});\n}\n\n")
endforeach()
if(NOT families_at_start STREQUAL "")
  # A member's key never seen before reads as none until it is stored.
  string(APPEND seen_at_start "    for (const QString& key : store_.keys()) {\n${families_at_start}    }\n")
endif()
if(dispatch STREQUAL "")
  set(dispatch "    Q_UNUSED(key);\n")
endif()

set(row_accessors "")
set(row_block "")
set(row_definitions "")
if(NOT rows STREQUAL "")
  set(rows_ns "${CLASS}Rows")
  set(row_accessors "    // The texts of a setting's switch in the settings window, by its property
    // name, in the interface's language; empty for a setting without one.
    Q_INVOKABLE static QString rowTitle(const QString& setting);
    Q_INVOKABLE static QString rowDetail(const QString& setting);

")
  set(row_block "
// The texts of the settings' switches, by property name.
namespace ${rows_ns} {

struct SettingRow {
    const char* setting;
    const char* title;
    const char* detail;
};

constexpr SettingRow settingRows[] = {
${rows}};

const SettingRow* rowOf(const QString& setting)
{
    const auto* row = std::find_if(std::begin(settingRows), std::end(settingRows),
                                   [&](const SettingRow& r) { return setting == QLatin1StringView(r.setting); });
    return row == std::end(settingRows) ? nullptr : row;
}

} // namespace ${rows_ns}
")
  set(row_definitions "
QString ${CLASS}::rowTitle(const QString& setting)
{
    const ${rows_ns}::SettingRow* row = ${rows_ns}::rowOf(setting);
    return row ? qtTrId(row->title) : QString();
}

QString ${CLASS}::rowDetail(const QString& setting)
{
    const ${rows_ns}::SettingRow* row = ${rows_ns}::rowOf(setting);
    return row && row->detail ? qtTrId(row->detail) : QString();
}
")
endif()

set(GENERATED_NOTE "Made by the build from ${table_name} (cmake/SettingsCompiler.cmake): edit the table, not this file.")
set(NAMESPACE "${class_NAMESPACE}")
comment(CLASS_NOTE "${class_NOTE}" "")
include_lines(HEADER_INCLUDES ${class_INCLUDES})
if(NOT HEADER_INCLUDES STREQUAL "")
  string(APPEND HEADER_INCLUDES "\n")
endif()
include_lines(SOURCE_INCLUDES ${class_RULES})
set(QML_INCLUDE "")
set(QML_MACROS "")
if(NOT class_QML STREQUAL "")
  set(QML_INCLUDE "#include <QtQmlIntegration>\n")
  set(QML_MACROS "    QML_ELEMENT\n    QML_UNCREATABLE(\"${class_QML}\")\n")
endif()
set(PROPERTIES "${properties}")
set(CHOICES "")
if(NOT choices STREQUAL "")
  set(CHOICES "${choices}\n")
endif()
set(ACCESSORS "${accessors}")
set(ROW_ACCESSORS "${row_accessors}")
set(SIGNALS "${signals}")
# The defaults first: the readings last seen start from the readers, which read them.
set(MEMBERS "${given_members}${members}")
set(KEYS "${keys_ns}")
set(CHOICE_RULES "${choice_rules}")
set(KEY_CONSTANTS "${keys}")
set(ROWS "${row_block}")
set(ROW_DEFINITIONS "${row_definitions}")
set(GIVEN_PARAMETERS "${given_parameters}")
set(INITIALIZERS "${given_initializers}${seen_initializers}")
set(SEEN_AT_START "${seen_at_start}")
set(DISPATCH "${dispatch}")
set(DEFINITIONS "${definitions}")

list(GET settings_templates 0 HEADER_TEMPLATE)
list(GET settings_templates 1 SOURCE_TEMPLATE)
foreach(pair "HEADER_TEMPLATE;HEADER" "SOURCE_TEMPLATE;SOURCE")
  list(GET pair 0 template)
  list(GET pair 1 output)
  file(READ "${${template}}" text)
  string(CONFIGURE "${text}" text @ONLY)
  # A file that already holds the text is left as it is, and so is what depends on it.
  set(before "")
  if(EXISTS "${${output}}")
    file(READ "${${output}}" before)
  endif()
  if(NOT before STREQUAL text)
    file(WRITE "${${output}}" "${text}")
  endif()
endforeach()
