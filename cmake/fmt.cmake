# {fmt}, header-only (Debian libfmt-dev): its shortest decimal of a double.
# A cross build (Windows, WebAssembly) takes Debian's headers alone, through a
# folder that holds nothing but them, so that the rest of the build machine's
# /usr/include stays out of the target's compilations.
if(NOT TARGET ortavin_fmt)
  find_path(ORTAVIN_FMT_INCLUDE_DIR fmt/format.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(ortavin_fmt INTERFACE)
  if(CMAKE_CROSSCOMPILING)
    set(fmt_headers ${CMAKE_BINARY_DIR}/fmt-include)
    file(MAKE_DIRECTORY ${fmt_headers})
    file(CREATE_LINK ${ORTAVIN_FMT_INCLUDE_DIR}/fmt ${fmt_headers}/fmt SYMBOLIC)
    target_include_directories(ortavin_fmt SYSTEM INTERFACE ${fmt_headers})
  else()
    target_include_directories(ortavin_fmt SYSTEM INTERFACE ${ORTAVIN_FMT_INCLUDE_DIR})
  endif()
  target_compile_definitions(ortavin_fmt INTERFACE FMT_HEADER_ONLY)
endif()
