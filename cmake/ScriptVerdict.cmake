# The samples of the source checks (RoomIncludes, UnheardSignals, MocUnits, QmlColours, SettingsTables):
# runs a check script on a sample tree with its -D arguments and fails
# unless its verdict is the one expected: whether it fails, a text its report
# holds, and texts ("a|b") it must not hold.
#
#   script_verdict(<script> <label> <fails> <said> <unsaid> -D...)

function(script_verdict script label fails said unsaid)
  execute_process(COMMAND "${CMAKE_COMMAND}" ${ARGN} -P "${script}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " flat "${output}")
  if(fails AND result EQUAL 0)
    message(FATAL_ERROR "${label}: passed, should fail:\n${output}")
  endif()
  if(NOT fails AND NOT result EQUAL 0)
    message(FATAL_ERROR "${label}: failed, should pass:\n${output}")
  endif()
  string(FIND "${flat}" "${said}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${label}: the report lacks '${said}':\n${output}")
  endif()
  string(REPLACE "|" ";" unsaid "${unsaid}")
  foreach(text IN LISTS unsaid)
    string(FIND "${flat}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${label}: the report says '${text}':\n${output}")
    endif()
  endforeach()
endfunction()
