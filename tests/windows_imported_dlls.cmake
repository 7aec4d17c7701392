# cmake -DOBJDUMP=... -DPROGRAM=... -P windows_imported_dlls.cmake
#
# Fails unless every DLL that the Windows program imports is one of Windows'
# own, so that the .exe runs on a machine where nothing else is installed: no
# libstdc++, libgcc or libwinpthread DLL, nor any other library's.
cmake_minimum_required(VERSION 3.18)

set(windows_own
  kernel32 user32 advapi32 shell32 ws2_32 gdi32 ole32 bcrypt
  msvcrt ucrtbase)
# The parts of the universal C runtime, named api-ms-win-crt-*.
set(windows_own_pattern "^api-ms-win-crt-[a-z0-9-]+$")

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${failed}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not a Windows program?")
endif()

set(foreign "")
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${import}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  message(STATUS "${PROGRAM} imports ${dll}")
  if(NOT name IN_LIST windows_own AND NOT name MATCHES "${windows_own_pattern}")
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that are not Windows' own: ${foreign}")
endif()
