#include "common/program_resources.h"

#include <cstdio>

#include "common/results_log.h"

bool acquire_program_resources()
{
    if (!log_buffer_create()) {
        std::fprintf(stderr, "Cannot allocate memory\n");
        return false;
    }
    return results_file_open();
}

void release_program_resources()
{
    log_buffer_release();
    results_file_close();
}
