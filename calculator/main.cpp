// ortavin: the calculator. Without values on its command line it sets up the
// shared resources, runs the menu until the user chooses 0 (or the console
// input ends) and releases them; with values it runs one function from them.
#include "calculator/command_line_run.h"
#include "calculator/menu.h"
#include "model/model_workspace.h"
#include "program/failure_report.h"
#include "program/memory_exhaustion.h"
#include "program/program_entry.h"
#include "program/program_resources.h"

namespace {

int calculator_main(int argc, char *argv[])
{
    prepare_program(CALCULATOR_COMMAND_LINE.program);
    command_line_request command;
    int status = parse_command_line(argc, argv, CALCULATOR_COMMAND_LINE, command);
    if (status >= 0)
        return status;
    if (!command.values.empty())
        return run_from_arguments(command);
    if (command.csv_requested)
        return usage_error(CALCULATOR_COMMAND_LINE.program,
                           "--csv needs a run from arguments: give a function and its values.");
    if (command.plot_requested)
        return usage_error(CALCULATOR_COMMAND_LINE.program,
                           "--plot needs a run from arguments: give Function 1, 2, 3, 4 or 6 and its values.");

    if (const std::optional<failure> refused = acquire_program_resources(command.results_name.c_str())) {
        report_failures({*refused});
        return 1;
    }
    // The stores the computations keep from one report to the next.
    model_workspace workspace;
    for (;;) {
        menu_pass_end end = run_menu_pass(workspace);
        if (end == MENU_LACKS_MEMORY)
            exit_for_lack_of_memory();
        if (end == MENU_ENDS)
            return release_program_resources();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, calculator_main);
}
