/*
 * Brackets a program's run: acquiring stops at the first step that fails, and releasing writes out
 * held console text, reports output failures on standard error and gives the exit status.
 */
#include "common/program_resources.h"

#include <cstdio>
#include <cstring>

#include "common/console_output.h"
#include "common/platform_console.h"
#include "common/results_file.h"
#include "common/results_log.h"

bool acquire_program_resources(const char *results_name)
{
    if (!open_closed_standard_streams())
        return false;
    if (!log_buffer_create()) {
        std::fprintf(stderr, "Cannot allocate memory\n");
        return false;
    }
    if (!results_file_open(results_name))
        return false;
    console_output_start(&results_output);
    return true;
}

int release_program_resources(int status)
{
    bool results_failed = results_file_failed();
    // Must come before the failure field is read, so that an error in writing the last held text
    // still counts.
    line_output_write_all(console_output);
    bool console_failed = console_output.failure != 0;
    if (results_failed)
        std::fprintf(stderr, "Results could not be saved in %s: %s\n", results_file_name(),
                     std::strerror(results_file_failure()));
    if (console_failed)
        std::fprintf(stderr, "Writing to standard output failed: %s\n", std::strerror(console_output.failure));
    log_buffer_release();
    results_file_close();
    // An output failure overrides the caller's status: 0 becomes 1, and so does 3.
    return results_failed || console_failed ? 1 : status;
}
