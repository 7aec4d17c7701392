// ortavin_plan: from per-replicate reliabilities to the plan of a whole study
// (plan/plan_run.h).
#include "plan/plan_options.h"
#include "plan/plan_run.h"
#include "program/program_entry.h"
#include "program/program_resources.h"

namespace {

int plan_main(int argc, char *argv[])
{
    prepare_program(PLAN_COMMAND_LINE.program);
    return run_plan_command_line(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, plan_main, PAUSE_AFTER_EVERY_RUN);
}
