# CLI11, header-only: the installed package for a native build. A cross build
# takes Debian's headers (libcli11-dev) alone, through a folder that holds
# nothing but them, so that the rest of the build machine's /usr/include stays
# out of the target's compilations.
if(CMAKE_CROSSCOMPILING)
  find_path(ORTAVIN_CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(cli11_headers ${CMAKE_BINARY_DIR}/cli11-include)
  file(MAKE_DIRECTORY ${cli11_headers})
  file(CREATE_LINK ${ORTAVIN_CLI11_INCLUDE_DIR}/CLI ${cli11_headers}/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_headers})
else()
  find_package(CLI11 CONFIG REQUIRED)
endif()
