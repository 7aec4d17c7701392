# Cross build for 64-bit Windows with Debian's mingw-w64 compilers of the posix
# thread model (g++-mingw-w64-x86-64). The programs are linked statically, so
# that they need no libstdc++, libgcc or libwinpthread DLL beside them, and the
# tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORTAVIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORTAVIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORTAVIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORTAVIN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORTAVIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# wine runs the test programs, headless and quietly, in a wine prefix of this
# build directory's own, and with the address space laid out the same at every
# start (setarch -R): a randomised layout now and then takes an address that
# wine must map, and the program then fails to start. wine's menu builder is
# off, so that installing the installer in the tests writes no menu entries and
# icons outside the build tree. PLPLOT_LIB is where PLplot, built for the
# figures, finds its fonts in the build tree (figures/CMakeLists.txt).
find_program(ORTAVIN_WINE wine REQUIRED)
find_program(ORTAVIN_WINESERVER wineserver REQUIRED)
find_program(ORTAVIN_SETARCH setarch REQUIRED)
set(ORTAVIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${ORTAVIN_SETARCH} x86_64 -R /usr/bin/env WINEPREFIX=${ORTAVIN_WINE_PREFIX} WINEDEBUG=-all
  PLPLOT_LIB=Z:${CMAKE_BINARY_DIR}/plplot-data WINEDLLOVERRIDES=winemenubuilder.exe=d ${ORTAVIN_WINE})
