# Fails when a file names the process-wide settings store, or a test's
# substitute for it, outside the two places that may: Support, which defines
# it, and the app's main.cpp, which makes it and hands it to whatever keeps a
# setting (the app's typed settings, the layers' own keys, the workspace
# locale). Every other reader takes the store, or the typed settings, it is
# given; a test gives its own the same way.
#
#   cmake -DROOT=<source root> -P StandardSettingsUse.cmake

cmake_minimum_required(VERSION 3.20)

file(GLOB modules LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
set(offenders "")
foreach(module IN LISTS modules)
  if(NOT IS_DIRECTORY "${ROOT}/${module}" OR module MATCHES "^(build|Support|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${module}/*.h" "${ROOT}/${module}/*.cpp"
       "${ROOT}/${module}/*.in")
  foreach(file IN LISTS files)
    if(file STREQUAL "Talvo_Desk/main/main.cpp")
      continue()
    endif()
    file(STRINGS "${ROOT}/${file}" lines REGEX "SettingsStore::standard\\(|setStandardForTesting|ScopedStandardSettings")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(NOT line MATCHES "^//")
        list(APPEND offenders "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "The process-wide settings store is main.cpp's to hand out:\n  ${text}")
endif()
