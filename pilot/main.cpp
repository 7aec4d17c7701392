// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to (pilot/pilot_run.h).
#include "pilot/pilot_options.h"
#include "pilot/pilot_run.h"
#include "program/program_entry.h"
#include "program/program_resources.h"

namespace {

int pilot_main(int argc, char *argv[])
{
    prepare_program();
    pilot_options options;
    switch (parse_pilot_options(argc, argv, options)) {
    case pilot_command::answered:
        return 0;
    case pilot_command::usage_error:
        return 2;
    case pilot_command::run:
        break;
    }
    return run_pilot(options);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, pilot_main);
}
