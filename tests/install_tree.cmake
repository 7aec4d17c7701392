# Installs the build in BUILD_DIR into a fresh PREFIX and checks what lands
# there: every program of PROGRAMS in bin/, answering --version with VERSION; when
# MANUAL_PAGES is on, a manual page of each in share/man/man1/ made from --help;
# when FIGURES is on, a figure that the installed scan draws with an empty
# environment (but LEAK_SUPPRESSIONS, for a build with the sanitizers), its
# drawing module found beside it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(program ${PROGRAMS})
  set(binary ${PREFIX}/bin/${program})
  if(NOT EXISTS ${binary})
    message(FATAL_ERROR "missing ${binary}")
  endif()
  execute_process(COMMAND ${binary} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${binary} --version gave '${version}', status ${status}")
  endif()
  set(page ${PREFIX}/share/man/man1/${program}.1)
  if(MANUAL_PAGES)
    if(NOT EXISTS ${page})
      message(FATAL_ERROR "missing ${page}")
    endif()
    file(READ ${page} text)
    foreach(part ".SH SYNOPSIS" ".SH OPTIONS" ".SH EXAMPLES" ".SS \"Terms:\"" "P(E1)" "csv" "${VERSION}")
      string(FIND "${text}" "${part}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${page} lacks '${part}'")
      endif()
    endforeach()
  elseif(EXISTS ${page})
    message(FATAL_ERROR "unexpected ${page}")
  endif()
endforeach()

if(FIGURES)
  set(figure ${PREFIX}/grid.png)
  execute_process(COMMAND env -i ${LEAK_SUPPRESSIONS} ${PREFIX}/bin/ortavin_scan --plot ${figure} -o ${PREFIX}/grid.txt 0.9 0.9 0.95 0.95 0.01
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS ${figure})
    message(FATAL_ERROR "the installed ortavin_scan drew no figure: status ${status}, '${errors}'")
  endif()
  file(REMOVE ${figure} ${PREFIX}/grid.txt)
endif()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
message(STATUS "installed: ${installed}")
file(REMOVE_RECURSE ${PREFIX})
