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
    match_options options;
    switch (parse_match_options(argc, argv, options)) {
    case match_command::answered:
        return 0;
    case match_command::usage_error:
        return 2;
    case match_command::run:
        break;
    }
    return run_match(options);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, match_main);
}
