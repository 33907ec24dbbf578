# Makes a settings class from its table: the table (`<Class>.settings`, in
# CMake's command syntax; its head tells the form of an entry) declares each
# setting once, and this writes into the two templates beside it, for each
# setting, its Q_PROPERTY, reader, writer, change signal, the reading it
# last signalled, the stored key with its rules, and the texts of its switch.
# Moc cannot see through templates or macros, so the class is written out
# before the compiler and moc see it, as KDE's kconfig_compiler does. A file
# is rewritten only when what it holds changes.
#
#   cmake -DTABLE=<table> -DHEADER_TEMPLATE=<.h.in> -DSOURCE_TEMPLATE=<.cpp.in>
#         -DHEADER=<out .h> -DSOURCE=<out .cpp> -P SettingsCompiler.cmake
#   cmake -DSELF_TEST=ON -DWORK=<scratch folder> -P SettingsCompiler.cmake
#
# An entry the table gets wrong (a field missing or unknown, a name or key
# twice, a key under a family's prefix) stops the build with the entry named.

cmake_minimum_required(VERSION 3.25)

# -DSELF_TEST=ON -DWORK=<scratch folder>: the compiler on small tables it
# writes, one of each kind of entry and one for each mistake it must refuse.
if(SELF_TEST)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  file(WRITE "${WORK}/T.h.in" "@GENERATED_NOTE@\nclass T {\n@PROPERTIES@public:\n    T(S& s@GIVEN_PARAMETERS@);\n"
                              "@ACCESSORS@Q_SIGNALS:\n@SIGNALS@private:\n@MEMBERS@};\n")
  file(WRITE "${WORK}/T.cpp.in" "@KEYS@@ROWS@T::T(S& s@GIVEN_PARAMETERS@) : s_(s)@INITIALIZERS@ {\n@SEEN_AT_START@}\n"
                                "void T::storeChanged(const QString& key) {\n@DISPATCH@}\n@DEFINITIONS@")
  function(compile_sample name table expected_failure)
    file(WRITE "${WORK}/${name}.settings" "${table}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/${name}.settings -DHEADER_TEMPLATE=${WORK}/T.h.in
                            -DSOURCE_TEMPLATE=${WORK}/T.cpp.in -DHEADER=${WORK}/${name}.h -DSOURCE=${WORK}/${name}.cpp
                            -P ${CMAKE_CURRENT_LIST_FILE}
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

  compile_sample(good [=[
# A comment.
app_setting(onOff KEY "on.off" TYPE bool DEFAULT true RULE settingRule::exactBool TITLE "t.on" DETAIL "t.on.d"
  NOTE "A switch; with a semicolon.")
app_setting(name KEY "name" TYPE QString RULE settingRule::text CLEARED [[QString()]] NOTE "Optional.")
app_setting(given KEY "given" TYPE bool DEFAULT GIVEN RULE settingRule::exactBool SETTER keep NOTE "Given.")
app_setting_family(perUser PREFIX "perUser." MEMBER user TYPE bool RULE settingRule::exactBool NOTE "Each.")
]=] "")
  expect_in(good.h "    Q_PROPERTY(bool onOff READ onOff WRITE setOnOff NOTIFY onOffChanged)\n")
  expect_in(good.h "    // A switch; with a semicolon.\n    bool onOff() const;\n    void setOnOff(bool value);\n")
  expect_in(good.h "    std::optional<QString> name() const;\n    void setName(const std::optional<QString>& value);\n")
  expect_in(good.h "    T(S& s, bool givenDefault);\n")
  expect_in(good.h "    void keep(bool value);\n")
  expect_in(good.h "    void perUserChanged(const QString& user);\n")
  expect_in(good.h "    const bool givenDefault_;\n    bool onOffSeen_;\n")
  expect_in(good.cpp "constexpr OptionalSettingKey<bool> onOff{\"on.off\", {}, settingRule::exactBool};\n")
  expect_in(good.cpp "constexpr SettingKeyFamily<bool> perUser{\"perUser.\", settingRule::exactBool};\n")
  expect_in(good.cpp "    {\"onOff\", \"t.on\", \"t.on.d\"},\n")
  expect_in(good.cpp "stored::onOff.find(store_).value_or(true)")
  expect_in(good.cpp "stored::given.find(store_).value_or(givenDefault_)")
  expect_in(good.cpp "stored::name.write(store_, value.value_or(QString()));")
  expect_in(good.cpp ", givenDefault_(givenDefault)\n    , onOffSeen_(onOff())")

  compile_sample(twice [=[
app_setting(a KEY "a" TYPE bool DEFAULT true RULE r NOTE "x")
app_setting(a KEY "b" TYPE bool DEFAULT true RULE r NOTE "x")
]=] "a: declared twice")
  compile_sample(sameKey [=[
app_setting(a KEY "k" TYPE bool DEFAULT true RULE r NOTE "x")
app_setting(b KEY "k" TYPE bool DEFAULT true RULE r NOTE "x")
]=] "b: the key \"k\" is another setting's")
  compile_sample(missing [=[
app_setting(a KEY "k" TYPE bool DEFAULT true NOTE "x")
]=] "a: RULE is missing")
  compile_sample(unknown [=[
app_setting(a KEY "k" TYPE bool DEFAULT true RULE r NOTE "x" COLOUR red)
]=] "a: unknown: COLOUR")
  compile_sample(underPrefix [=[
app_setting_family(f PREFIX "copilot." MEMBER m TYPE bool RULE r NOTE "x")
app_setting(a KEY "copilot.x" TYPE bool DEFAULT true RULE r NOTE "x")
]=] "the key \"copilot.x\" begins with the family prefix \"copilot.\"")
  compile_sample(clearedWithDefault [=[
app_setting(a KEY "k" TYPE QString DEFAULT [[QString()]] CLEARED [[QString()]] RULE r NOTE "x")
]=] "a: CLEARED is for a setting without a default")
  compile_sample(badName [=[
app_setting(Big KEY "k" TYPE bool DEFAULT true RULE r NOTE "x")
]=] "Big: a property name begins with a small letter")
  message(STATUS "SettingsCompiler: the samples compile as they should")
  return()
endif()

foreach(input TABLE HEADER_TEMPLATE SOURCE_TEMPLATE HEADER SOURCE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "SettingsCompiler: -D${input}=... is missing")
  endif()
endforeach()

set(known_names "")
set(known_keys "")
set(known_prefixes "")
set(settings "")
set(families "")

function(settings_table_error name text)
  message(FATAL_ERROR "${TABLE}: ${name}: ${text}")
endfunction()

# The name must be a C++ identifier and new; `kind` says what it is.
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

function(app_setting name)
  cmake_parse_arguments(PARSE_ARGV 1 S "" "KEY;TYPE;DEFAULT;RULE;WRITE;CLEARED;SETTER;TITLE;DETAIL;NOTE" "")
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
  if(DEFINED S_DETAIL AND NOT DEFINED S_TITLE)
    settings_table_error("${name}" "a DETAIL needs a TITLE")
  endif()
  foreach(field KEY TYPE DEFAULT RULE WRITE CLEARED SETTER TITLE DETAIL NOTE)
    set_property(GLOBAL PROPERTY "setting.${name}.${field}" "${S_${field}}")
  endforeach()
  list(APPEND settings "${name}")
  set(settings "${settings}" PARENT_SCOPE)
endfunction()

function(app_setting_family name)
  cmake_parse_arguments(PARSE_ARGV 1 S "" "PREFIX;MEMBER;TYPE;RULE;WRITE;NOTE" "")
  settings_required("${name}" S PREFIX MEMBER TYPE RULE NOTE)
  settings_new_name("${name}")
  list(APPEND known_prefixes "${S_PREFIX}")
  set(known_prefixes "${known_prefixes}" PARENT_SCOPE)
  foreach(field PREFIX MEMBER TYPE RULE WRITE NOTE)
    set_property(GLOBAL PROPERTY "setting.${name}.${field}" "${S_${field}}")
  endforeach()
  list(APPEND families "${name}")
  set(families "${families}" PARENT_SCOPE)
endfunction()

include("${TABLE}")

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

# "autoStop" -> "AutoStop"
function(capitalized out text)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# A small value is passed as it is, anything else by reference.
function(parameter_type out type)
  if(type MATCHES "^(bool|int|double|qint64)$")
    set(${out} "${type}" PARENT_SCOPE)
  else()
    set(${out} "const ${type}&" PARENT_SCOPE)
  endif()
endfunction()

# The note as comment lines of at most 120 columns, indented by four.
function(comment out note)
  # A semicolon of the text would part CMake's list.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" note "${note}")
  string(REGEX REPLACE "[ \t\n]+" ";" words "${note}")
  set(lines "")
  set(line "    //")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 120 AND NOT line STREQUAL "    //")
      string(APPEND lines "${line}\n")
      set(line "    //")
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

set(properties "")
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
  foreach(f KEY TYPE DEFAULT RULE WRITE CLEARED SETTER TITLE DETAIL NOTE)
    field(${f} "${name}" ${f})
  endforeach()
  capitalized(Name "${name}")
  if(SETTER STREQUAL "")
    set(SETTER "set${Name}")
  endif()
  if(DEFAULT STREQUAL "")
    set(read_type "std::optional<${TYPE}>")
  else()
    set(read_type "${TYPE}")
  endif()
  parameter_type(write_type "${read_type}")
  rule_arguments(rules "${RULE}" "${WRITE}")

  string(APPEND properties "    Q_PROPERTY(${read_type} ${name} READ ${name} WRITE ${SETTER} NOTIFY ${name}Changed)\n")
  comment(note "${NOTE}")
  string(APPEND accessors "${note}    ${read_type} ${name}() const;\n    void ${SETTER}(${write_type} value);\n\n")
  string(APPEND signals "    void ${name}Changed();\n")
  string(APPEND members "    ${read_type} ${name}Seen_;\n")
  string(APPEND keys "constexpr OptionalSettingKey<${TYPE}> ${name}{\"${KEY}\", {}, ${rules}};\n")
  if(NOT TITLE STREQUAL "")
    if(DETAIL STREQUAL "")
      set(detail "nullptr")
    else()
      set(detail "\"${DETAIL}\"")
    endif()
    string(APPEND rows "    {\"${name}\", \"${TITLE}\", ${detail}},\n")
  endif()
  string(APPEND seen_initializers "\n    , ${name}Seen_(${name}())")
  string(APPEND dispatch "    if (key == QLatin1StringView(stored::${name}.name)) {\n"
                         "        if (follow(${name}Seen_, ${name}()))\n"
                         "            Q_EMIT ${name}Changed();\n"
                         "        return;\n"
                         "    }\n")

  if(DEFAULT STREQUAL "GIVEN")
    parameter_type(given_type "${TYPE}")
    string(APPEND given_parameters ", ${given_type} ${name}Default")
    string(APPEND given_initializers "\n    , ${name}Default_(${name}Default)")
    string(APPEND given_members "    const ${TYPE} ${name}Default_;\n")
    set(reading "stored::${name}.find(store_).value_or(${name}Default_)")
  elseif(DEFAULT STREQUAL "")
    set(reading "stored::${name}.find(store_)")
  else()
    set(reading "stored::${name}.find(store_).value_or(${DEFAULT})")
  endif()
  string(APPEND definitions "${read_type} AppSettings::${name}() const { return ${reading}; }\n\n")
  if(DEFAULT STREQUAL "" AND CLEARED STREQUAL "")
    string(APPEND definitions "void AppSettings::${SETTER}(${write_type} value)\n{\n"
                              "    if (value)\n"
                              "        stored::${name}.write(store_, *value);\n"
                              "    else\n"
                              "        stored::${name}.remove(store_);\n}\n\n")
  elseif(DEFAULT STREQUAL "")
    string(APPEND definitions "void AppSettings::${SETTER}(${write_type} value)\n{\n"
                              "    stored::${name}.write(store_, value.value_or(${CLEARED}));\n}\n\n")
  else()
    string(APPEND definitions "void AppSettings::${SETTER}(${write_type} value) { stored::${name}.write(store_, value); }\n\n")
  endif()
endforeach()

set(families_at_start "")
foreach(name IN LISTS families)
  foreach(f PREFIX MEMBER TYPE RULE WRITE NOTE)
    field(${f} "${name}" ${f})
  endforeach()
  capitalized(Name "${name}")
  set(read_type "std::optional<${TYPE}>")
  rule_arguments(rules "${RULE}" "${WRITE}")
  comment(note "${NOTE}")
  string(APPEND accessors "${note}    ${read_type} ${name}(const std::optional<QString>& ${MEMBER}) const;\n"
                          "    void set${Name}(const std::optional<QString>& ${MEMBER}, const ${read_type}& value);\n\n")
  string(APPEND signals "    void ${name}Changed(const QString& ${MEMBER});\n")
  string(APPEND members "    QHash<QString, ${read_type}> ${name}Seen_;\n")
  string(APPEND keys "constexpr SettingKeyFamily<${TYPE}> ${name}{\"${PREFIX}\", ${rules}};\n")
  string(APPEND families_at_start "        if (const auto ${MEMBER} = stored::${name}.memberOf(key))\n"
                                  "            ${name}Seen_.insert(*${MEMBER}, ${name}(*${MEMBER}));\n")
  string(APPEND dispatch "    if (const auto ${MEMBER} = stored::${name}.memberOf(key)) {\n"
                         "        if (follow(${name}Seen_[*${MEMBER}], ${name}(*${MEMBER})))\n"
                         "            Q_EMIT ${name}Changed(*${MEMBER});\n"
                         "        return;\n"
                         "    }\n")
  string(APPEND definitions
         "${read_type} AppSettings::${name}(const std::optional<QString>& ${MEMBER}) const\n{\n"
         "    return ${MEMBER} ? stored::${name}.find(store_, *${MEMBER}) : std::nullopt;\n}\n\n"
         "void AppSettings::set${Name}(const std::optional<QString>& ${MEMBER}, const ${read_type}& value)\n{\n"
         "    if (!${MEMBER})\n"
         "        return;\n"
         "    if (value)\n"
         "        stored::${name}.write(store_, *${MEMBER}, *value);\n"
         "    else\n"
         "        stored::${name}.remove(store_, *${MEMBER});\n}\n\n")
endforeach()
if(NOT families_at_start STREQUAL "")
  # A member's key never seen before reads as none until it is stored.
  string(APPEND seen_at_start "    for (const QString& key : store_.keys()) {\n${families_at_start}    }\n")
endif()

get_filename_component(table_name "${TABLE}" NAME)
set(GENERATED_NOTE "Made by the build from ${table_name} (cmake/SettingsCompiler.cmake): edit the table or the template.")
set(PROPERTIES "${properties}")
set(ACCESSORS "${accessors}")
set(SIGNALS "${signals}")
# The defaults first: the readings last seen start from the readers, which read them.
set(MEMBERS "${given_members}${members}")
set(KEYS "${keys}")
set(ROWS "${rows}")
set(GIVEN_PARAMETERS "${given_parameters}")
set(INITIALIZERS "${given_initializers}${seen_initializers}")
set(SEEN_AT_START "${seen_at_start}")
set(DISPATCH "${dispatch}")
set(DEFINITIONS "${definitions}")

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
