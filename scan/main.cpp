// ortavin_scan: takes the ranges of R1 and R2 and the step interval, from its
// command line or else by asking for them, then writes for every grid point the
// minimal approach at 99% confidence and the expected numbers of replicates of
// the multiple-step method with it; also as a CSV table and a figure when asked.
#include "program/program_entry.h"
#include "program/program_resources.h"
#include "scan/scan_run.h"

namespace {

int scan_main(int argc, char *argv[])
{
    prepare_program(SCAN_COMMAND_LINE.program);
    command_line_request command;
    int status = parse_command_line(argc, argv, SCAN_COMMAND_LINE, command);
    if (status >= 0)
        return status;
    return run_scan(command);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, scan_main);
}
