// ortavin_match: which samples come from one individual, and how well the
// loci tell individuals apart (match/match_run.h).
#include "match/match_options.h"
#include "match/match_run.h"
#include "program/program_entry.h"
#include "program/program_resources.h"

namespace {

int match_main(int argc, char *argv[])
{
    prepare_program(MATCH_COMMAND_LINE.program);
    return run_match_command_line(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, match_main);
}
