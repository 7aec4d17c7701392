#include "common/program_resources.h"

#include <cstdio>

#include "common/factorial_table.h"
#include "common/results_log.h"

bool acquire_program_resources(const char *results_name)
{
    if (!log_buffer_create() || !factorial_table_create()) {
        std::fprintf(stderr, "Cannot allocate memory\n");
        return false;
    }
    return results_file_open(results_name);
}

void release_program_resources()
{
    factorial_table_release();
    log_buffer_release();
    results_file_close();
}
