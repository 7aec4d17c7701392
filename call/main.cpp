// ortavin_call: the consensus genotypes of a study by the multiple-step
// method, how sure each one is, and the PCRs to type next (call/call_run.h).
#include "call/call_options.h"
#include "call/call_run.h"
#include "program/program_entry.h"
#include "program/program_resources.h"

namespace {

int call_main(int argc, char *argv[])
{
    prepare_program(CALL_COMMAND_LINE.program);
    return run_call_command_line(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, call_main, PAUSE_AFTER_EVERY_RUN);
}
