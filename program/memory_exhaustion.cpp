#include "program/memory_exhaustion.h"

#include <cstdio>
#include <cstdlib>

#include "program/program_resources.h"
#include "console/progress_line.h"

void exit_for_lack_of_memory()
{
    progress_end();
    std::fprintf(stderr, "Cannot allocate memory\n");
    // Writes out what the results file and the console hold before the end.
    std::exit(release_program_resources(1));
}
