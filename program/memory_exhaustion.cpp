#include "program/memory_exhaustion.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "program/program_resources.h"
#include "console/progress_line.h"
#include "files/results_file.h"

void exit_for_lack_of_memory()
{
    progress_end();
    std::fprintf(stderr, "Cannot allocate memory\n");
    line_output_drop_partial_line(results_output);
    // Writes out what the results file and the console hold before the end.
    std::exit(release_program_resources(1));
}

void end_failed_allocations_with_a_message()
{
    std::set_new_handler(exit_for_lack_of_memory);
}
