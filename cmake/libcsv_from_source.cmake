# libcsv built from Debian's source package by the compiler of the build, for a
# target that Debian ships no libcsv for (Windows, WebAssembly).
#
# How to use it:
#   .ci/install-dependencies --sources     # unpacks `apt-get source libcsv` in
#                                          # /usr/local/src/libcsv (once)
#   include(${PROJECT_SOURCE_DIR}/cmake/libcsv_from_source.cmake)
#   target_link_libraries(my_target PRIVATE libcsv::csv)
# libcsv::csv is a static library with csv.h on its include path. Another
# unpacked source tree is taken with -DORTAVIN_LIBCSV_SOURCE=DIR (the folder
# that holds libcsv.c and csv.h). Including this file twice is harmless.
if(TARGET libcsv::csv)
  return()
endif()
enable_language(C)

file(GLOB ortavin_libcsv_candidates LIST_DIRECTORIES true /usr/local/src/libcsv/libcsv-*)
list(SORT ortavin_libcsv_candidates)
list(REVERSE ortavin_libcsv_candidates)
set(ortavin_libcsv_default "")
foreach(candidate IN LISTS ortavin_libcsv_candidates)
  if(EXISTS ${candidate}/libcsv.c AND EXISTS ${candidate}/csv.h)
    set(ortavin_libcsv_default ${candidate})
    break()
  endif()
endforeach()
set(ORTAVIN_LIBCSV_SOURCE "${ortavin_libcsv_default}" CACHE PATH
  "The unpacked source of libcsv (libcsv.c, csv.h) to build for the target")
if(NOT EXISTS "${ORTAVIN_LIBCSV_SOURCE}/libcsv.c" OR NOT EXISTS "${ORTAVIN_LIBCSV_SOURCE}/csv.h")
  message(FATAL_ERROR "libcsv's source is not found (ORTAVIN_LIBCSV_SOURCE='${ORTAVIN_LIBCSV_SOURCE}'): "
    "run .ci/install-dependencies --sources, or pass -DORTAVIN_LIBCSV_SOURCE=DIR")
endif()

# Its headers alone, in a folder of their own, so that the rest of the source
# tree stays off the include path.
set(ortavin_libcsv_headers ${CMAKE_BINARY_DIR}/libcsv-include)
file(MAKE_DIRECTORY ${ortavin_libcsv_headers})
configure_file(${ORTAVIN_LIBCSV_SOURCE}/csv.h ${ortavin_libcsv_headers}/csv.h COPYONLY)

add_library(ortavin_libcsv STATIC ${ORTAVIN_LIBCSV_SOURCE}/libcsv.c)
set_target_properties(ortavin_libcsv PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON OUTPUT_NAME csv)
# Someone else's code: built as it is, its warnings not this project's.
target_compile_options(ortavin_libcsv PRIVATE -w)
target_include_directories(ortavin_libcsv SYSTEM PUBLIC ${ortavin_libcsv_headers})
add_library(libcsv::csv ALIAS ortavin_libcsv)
message(STATUS "libcsv: built from ${ORTAVIN_LIBCSV_SOURCE}")
