# shown_runs on a page of runs that hold and runs that do not: what it says
# must be expected.txt, byte for byte (the build folder as BUILD), and it must
# end with status 1.
#
# cmake -DSHOWN_RUNS=... -DFIXTURE=... -DBUILD=... -DPROGRAMS=... -P shown_runs_fixture.cmake
file(REMOVE_RECURSE ${BUILD})
file(MAKE_DIRECTORY ${BUILD})
execute_process(COMMAND ${SHOWN_RUNS} ${FIXTURE} ${BUILD} ${PROGRAMS} page.md
  OUTPUT_VARIABLE said RESULT_VARIABLE status)
string(REPLACE "${BUILD}" "BUILD" said "${said}")
file(READ ${FIXTURE}/expected.txt expected)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "shown_runs ended with status ${status}, not 1:\n${said}")
endif()
if(NOT said STREQUAL expected)
  message(FATAL_ERROR "shown_runs said:\n${said}\nnot:\n${expected}")
endif()
