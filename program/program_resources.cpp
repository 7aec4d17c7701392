/*
 * Takes the standard streams, the buffer, the results file and the console output in that order,
 * and gives them back at the end. The first step of acquisition that fails returns at once, so the
 * later ones are not tried. Output failures stay recorded with the results file and the console
 * until the release, which turns them into messages and the exit status.
 */
#include "program/program_resources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "console/console_input.h"
#include "console/console_output.h"
#include "files/platform_files.h"
#include "console/platform_console.h"
#include "files/results_file.h"
#include "console/results_log.h"
#include "files/side_files.h"

// A program started with a standard stream closed (from cron, a service, or
// ">&-") would otherwise open its results file on that descriptor, and its
// prompts and messages would land in the results.
static bool open_null_device_on(int descriptor)
{
    int opened = open(NULL_DEVICE, descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened < 0)
        return false;
    // open gives the lowest free descriptor and the loop over 0, 1 and 2 goes upwards, so opened
    // is normally descriptor itself; closing it then would undo the work.
    if (opened != descriptor) {
        dup2(opened, descriptor);
        close(opened);
    }
    return true;
}

static std::optional<failure> open_closed_standard_streams()
{
    for (int descriptor = 0; descriptor <= 2; descriptor++)
        if (standard_stream_closed(descriptor) && !open_null_device_on(descriptor))
            return cannot("open", NULL_DEVICE, std::strerror(errno));
    return std::nullopt;
}

namespace {

// The name of the program this process runs, set once as it starts.
const char *running_program = "";

} // namespace

void prepare_program(const char *program)
{
    running_program = program;
    make_file_size_limit_a_write_failure();
}

std::string program_line(const std::string &message)
{
    // running_program starts as an empty string, not null, so its first character can be tested
    // before prepare_program has run.
    return running_program[0] == '\0' ? message : std::string(running_program) + ": " + message;
}

std::optional<failure> acquire_program_resources(const char *results_name)
{
    if (std::optional<failure> refused = open_closed_standard_streams())
        return refused;
    if (!log_buffer_create())
        return refusal("Cannot allocate memory");
    if (std::optional<failure> refused = results_file_open(results_name))
        return refused;
    console_output_start(&results_output);
    return std::nullopt;
}

void write_out_program_output()
{
    line_output_write_all(results_output);
    line_output_write_all(console_output);
}

int release_program_resources(int status)
{
    write_out_program_output();
    // Read after the write-out, since that last write may be the one that fails.
    bool results_failed = results_file_failed();
    bool console_failed = console_output.failure != 0;
    if (results_failed)
        std::fprintf(stderr, "%s\n",
                     program_line(std::string("Results could not be saved in ") + results_file_name() + ": " +
                                  std::strerror(results_file_failure()))
                         .c_str());
    if (console_failed)
        std::fprintf(stderr, "%s\n",
                     program_line(std::string("Writing to standard output failed: ") +
                                  std::strerror(console_output.failure))
                         .c_str());
    log_buffer_release();
    results_file_close();
    remove_side_files();
    // The conditional takes in all three tests: any one of them gives 1, even in place of another
    // nonzero status such as 2.
    return results_failed || console_failed || console_input_refused() ? 1 : status;
}
