// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to (pilot/pilot_run.h).
#include "pilot/pilot_run.h"
#include "program/program_entry.h"
#include "program/program_resources.h"

namespace {

int pilot_main(int argc, char *argv[])
{
    prepare_program(PILOT_COMMAND_LINE.program);
    return run_pilot_command_line(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, pilot_main, PAUSE_AFTER_EVERY_RUN);
}
