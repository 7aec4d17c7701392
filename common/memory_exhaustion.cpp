#include "common/memory_exhaustion.h"

#include <cstdio>
#include <cstdlib>

void exit_for_lack_of_memory()
{
    std::fprintf(stderr, "Cannot allocate memory\n");
    std::exit(1); // closes every stream, the results file among them, after writing it out
}
