# The self-tests of the check scripts: runs the script on a sample the test
# wrote and stops, naming the case, when the script passes where it should
# fail or the other way round, when its report lacks `said`, or when it says
# one of the texts of the list `unsaid`. The arguments after those are the
# script's -D arguments.
#
#   include(${CMAKE_CURRENT_LIST_DIR}/ScriptSample.cmake)
#   script_sample("known A|B" "${CMAKE_CURRENT_LIST_FILE}" 1 "A ↔ B" "C ↔;D ↔" -DROOT=... -DPREFIX=App)

function(script_sample label script fails said unsaid)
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
  foreach(text IN LISTS unsaid)
    string(FIND "${flat}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${label}: the report says '${text}':\n${output}")
    endif()
  endforeach()
endfunction()
