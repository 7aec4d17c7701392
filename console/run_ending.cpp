/*
 * Puts the closing texts of a run on the console and then waits for Enter; a failure is turned
 * into a line first and then takes the same path as a plain message.
 */
#include "console/run_ending.h"

#include "console/console_input.h"
#include "console/console_output.h"
#include "files/results_file.h"
#include "console/results_log.h"

static const char PRESS_ENTER[] = "Press Enter to continue...\n";

void close_report()
{
    results_log("--------------------------------------------------------------------------------\n");
}

void finish_run()
{
    if (results_file_failed())
        console_printf("Results could not be saved in %s\n", results_file_name());
    else
        console_printf("Results were saved in %s\n", results_file_name());
    console_printf("%s", PRESS_ENTER);
    wait_for_enter();
}

void reject_input(const char *message)
{
    console_printf("%s", message);
    console_printf("%s", PRESS_ENTER);
    wait_for_enter();
}

void reject_input(const failure &rejection)
{
    // The joined string is a temporary that lives until the call returns, so the pointer stays
    // valid through the wait.
    reject_input((failure_message(rejection) + "\n").c_str());
}
