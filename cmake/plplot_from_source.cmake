# PLplot's C library built from Debian's source package for a cross build to
# Windows, where Debian ships no PLplot: static, with only the drivers that
# need no other library (svg, ps and psc) compiled in, no dynamic drivers, no
# bindings, examples, tests or documents.
#
# How to use it:
#   .ci/install-dependencies --sources     # unpacks `apt-get source plplot` in
#                                          # /usr/local/src/plplot (once)
#   include(${PROJECT_SOURCE_DIR}/cmake/plplot_from_source.cmake)
#   target_link_libraries(my_target PRIVATE plplot::plplot)
# plplot::plplot is a static library with plplot/plplot.h on its include path.
# ORTAVIN_PLPLOT_DATA_FILES names the data files PLplot reads at run time (its
# Hershey fonts and default colour maps), to be shipped beside the programs.
# Another unpacked source tree is taken with -DORTAVIN_PLPLOT_SOURCE=DIR.
#
# PLplot's own build, cross-compiling, runs three generators of headers that
# must be built for the build machine first (CMAKE_NATIVE_BINARY_DIR), so it is
# configured and built twice at configure time, natively for them and then for
# the target; each takes a few seconds and is done once per build folder.
if(TARGET plplot::plplot)
  return()
endif()
enable_language(C)

file(GLOB ortavin_plplot_candidates LIST_DIRECTORIES true /usr/local/src/plplot/plplot-*)
list(SORT ortavin_plplot_candidates)
list(REVERSE ortavin_plplot_candidates)
set(ortavin_plplot_default "")
foreach(candidate IN LISTS ortavin_plplot_candidates)
  if(EXISTS ${candidate}/include/plplot.h AND EXISTS ${candidate}/drivers/svg.c)
    set(ortavin_plplot_default ${candidate})
    break()
  endif()
endforeach()
set(ORTAVIN_PLPLOT_SOURCE "${ortavin_plplot_default}" CACHE PATH
  "The unpacked source of PLplot to build for the target")
if(NOT EXISTS "${ORTAVIN_PLPLOT_SOURCE}/include/plplot.h" OR NOT EXISTS "${ORTAVIN_PLPLOT_SOURCE}/drivers/svg.c")
  message(FATAL_ERROR "PLplot's source is not found (ORTAVIN_PLPLOT_SOURCE='${ORTAVIN_PLPLOT_SOURCE}'): "
    "run .ci/install-dependencies --sources, or pass -DORTAVIN_PLPLOT_SOURCE=DIR")
endif()

set(ortavin_plplot_options
  -DBUILD_SHARED_LIBS=OFF -DENABLE_DYNDRIVERS=OFF -DDEFAULT_NO_BINDINGS=ON -DDEFAULT_NO_DEVICES=ON
  -DPLD_svg=ON -DPLD_ps=ON -DPLD_psc=ON -DBUILD_TEST=OFF -DBUILD_DOC=OFF -DPREBUILD_DIST=OFF
  -DHAVE_SHAPELIB=OFF -DWITH_CSA=OFF -DPL_HAVE_QHULL=OFF -DPL_HAVE_PTHREAD=OFF -DPLPLOT_USE_QT5=OFF
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-w)
set(ortavin_plplot_native ${CMAKE_BINARY_DIR}/plplot-native)
set(ortavin_plplot_target ${CMAKE_BINARY_DIR}/plplot-target)

# One configure and build of PLplot's tree, its words in a log beside it;
# a failure stops the configure of this project, naming the log.
function(ortavin_plplot_build folder what)
  set(log ${folder}-build.log)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${ORTAVIN_PLPLOT_SOURCE} -B ${folder} ${ortavin_plplot_options} ${ARGN}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} # where its checks leave their files
    RESULT_VARIABLE status OUTPUT_FILE ${log} ERROR_FILE ${log})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "PLplot's ${what} configure failed; see ${log}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${folder} -j6 --target ${${what}_targets}
    RESULT_VARIABLE status OUTPUT_FILE ${log} ERROR_FILE ${log})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "PLplot's ${what} build failed; see ${log}")
  endif()
endfunction()

set(native_targets tai-utc-gen deltaT-gen plhershey-unicode-gen)
set(target_targets plplot)
# The generators are built by the build machine's own compiler, named outright,
# since the environment of this configure may name the cross compiler.
find_program(ORTAVIN_NATIVE_C_COMPILER NAMES cc gcc REQUIRED)
if(NOT EXISTS ${ortavin_plplot_target}/src/libplplot.a)
  ortavin_plplot_build(${ortavin_plplot_native} native -DCMAKE_C_COMPILER=${ORTAVIN_NATIVE_C_COMPILER})
  ortavin_plplot_build(${ortavin_plplot_target} target
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_NATIVE_BINARY_DIR=${ortavin_plplot_native})
endif()

# Its public headers (the source's and the configured ones) under plplot/, as
# the installed library has them, so that the source tree stays off the path.
set(ortavin_plplot_headers ${CMAKE_BINARY_DIR}/plplot-include/plplot)
file(MAKE_DIRECTORY ${ortavin_plplot_headers})
foreach(header plplot.h plevent.h disptab.h pdf.h plstrm.h drivers.h plplotP.h pldebug.h)
  configure_file(${ORTAVIN_PLPLOT_SOURCE}/include/${header} ${ortavin_plplot_headers}/${header} COPYONLY)
endforeach()
foreach(header plConfig.h plDevs.h pldll.h)
  configure_file(${ortavin_plplot_target}/include/${header} ${ortavin_plplot_headers}/${header} COPYONLY)
endforeach()
configure_file(${ortavin_plplot_target}/plplot_config.h ${ortavin_plplot_headers}/plplot_config.h COPYONLY)
configure_file(${ortavin_plplot_target}/lib/qsastime/qsastimedll.h ${ortavin_plplot_headers}/qsastimedll.h COPYONLY)
configure_file(${ORTAVIN_PLPLOT_SOURCE}/lib/qsastime/qsastime.h ${ortavin_plplot_headers}/qsastime.h COPYONLY)

add_library(ortavin_qsastime STATIC IMPORTED GLOBAL)
set_target_properties(ortavin_qsastime PROPERTIES IMPORTED_LOCATION ${ortavin_plplot_target}/lib/qsastime/libqsastime.a)
add_library(ortavin_plplot STATIC IMPORTED GLOBAL)
set_target_properties(ortavin_plplot PROPERTIES
  IMPORTED_LOCATION ${ortavin_plplot_target}/src/libplplot.a
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/plplot-include
  INTERFACE_LINK_LIBRARIES ortavin_qsastime)
add_library(plplot::plplot ALIAS ortavin_plplot)

set(ORTAVIN_PLPLOT_DATA_FILES
  ${ORTAVIN_PLPLOT_SOURCE}/data/plstnd5.fnt ${ORTAVIN_PLPLOT_SOURCE}/data/plxtnd5.fnt
  ${ORTAVIN_PLPLOT_SOURCE}/data/cmap0_default.pal ${ORTAVIN_PLPLOT_SOURCE}/data/cmap1_default.pal)
message(STATUS "PLplot: built from ${ORTAVIN_PLPLOT_SOURCE} (svg, ps, psc drivers)")
